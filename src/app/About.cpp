/*
 * Prints the about form's text through its window, call by call in reading order, and has it
 * unloaded on close.
 */
#include "app/FrmVontaro.h"
#include "platform/AboutForm.h"

namespace vontaro {

void FrmAbout::Load() {
    window_.PrintOnAbout("");
    window_.PrintOnAbout("  Vontaro V1.02  April 1997.");
    window_.PrintOnAbout("");
    window_.PrintOnAbout("  The ultimate startup utility!");
}

void FrmAbout::CmdCloseClick() {
    window_.UnloadAbout();
}

} // namespace vontaro
