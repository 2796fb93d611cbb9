#pragma once

#include <string>

namespace vontaro {

// The About window frmAbout, beside the main window and never modal. Loading makes it hidden,
// with its design properties and its Close button, and no text; showing brings it to the
// front; unloading destroys it with the text printed on it. Printing draws a line at the print
// position, which starts at the inner area's top left corner and moves down one line per line
// printed; the text stays when the window is covered and uncovered. Loading a loaded window,
// and showing or printing on one that is not loaded, throw Failure (Failure.h); unloading one
// that is not loaded does nothing.
class AboutForm {
public:
    virtual bool AboutLoaded() = 0;
    virtual void LoadAbout() = 0;
    virtual void ShowAbout() = 0;
    virtual void PrintOnAbout(const std::string& line) = 0;
    virtual void UnloadAbout() = 0;

protected:
    ~AboutForm() = default;
};

} // namespace vontaro
