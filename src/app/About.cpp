#include "app/FrmVontaro.h"
#include "platform/Platform.h"

namespace vontaro {

void FrmAbout::Load() {
    platform_.PrintOnAbout("");
    platform_.PrintOnAbout("  Vontaro V1.02  April 1997.");
    platform_.PrintOnAbout("");
    platform_.PrintOnAbout("  The ultimate startup utility!");
}

void FrmAbout::CmdCloseClick() {
    platform_.UnloadAbout();
}

} // namespace vontaro
