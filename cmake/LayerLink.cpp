// Linked with every object of one layer and the layers below it: the link is the check.
int main() {
    return 0;
}
