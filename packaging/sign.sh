# Authenticode signing of the package's programs, sourced by make-package.sh and
# finish-uninstaller.sh. VONTARO_SIGN_CERT names a PKCS#12 file (.pfx, .p12) holding the
# certificate and its private key, VONTARO_SIGN_PASSWORD its password; without both, nothing is
# signed.

signing_configured() {
    [ -n "${VONTARO_SIGN_CERT:-}" ] && [ -n "${VONTARO_SIGN_PASSWORD+set}" ]
}

# sign_program FILE: signs FILE in place with osslsigncode, SHA-256 digest. The password goes
# through a file, not the command line, where every user of the machine could read it.
sign_program() {
    local file=$1 password signed status
    password=$(mktemp)
    signed="$file.signed"
    chmod 600 "$password"
    printf '%s' "$VONTARO_SIGN_PASSWORD" >"$password"
    status=0
    osslsigncode sign -pkcs12 "$VONTARO_SIGN_CERT" -readpass "$password" -h sha256 \
        -n "Vontaro" -in "$file" -out "$signed" >/dev/null || status=$?
    rm -f "$password"
    if [ "$status" -ne 0 ]; then
        rm -f "$signed"
        echo "error: could not sign $file with $VONTARO_SIGN_CERT" >&2
        return "$status"
    fi
    mv "$signed" "$file"
}
