#include "app/FrmVontaro.h"
#include "platform/Platform.h"
#include "platform/Quoted.h"

namespace vontaro {

void FrmVontaro::MenuClick(MenuItem item) {
    switch (item) {
    case MenuItem::Help:
        MnuHelpClick();
        break;
    case MenuItem::Configure:
        MnuConfigureClick();
        break;
    case MenuItem::About:
        MnuAboutClick();
        break;
    case MenuItem::Exit:
        MnuExitClick();
        break;
    }
}

void FrmVontaro::MnuHelpClick() {
    const std::string helpFile = ProgramPath + "Vontaro.hlp";
    std::string viewer;
    if (WindowsPlatform == Value(1)) {
        viewer = WinDir + "\\WinHelp.exe";
    } else if (WindowsPlatform == Value(2)) {
        viewer = WinDir + "\\Winhlp32.exe";
    }
    // Without a viewer the help file's own path is the program Windows is asked to start.
    LaunchProcess(viewer.empty() ? Quoted(helpFile) : Quoted(viewer) + " " + helpFile);
}

void FrmVontaro::MnuConfigureClick() {
    LaunchProcess(Quoted(WinDir + "\\Notepad.exe") + " " + ProgramPath + DatabaseName);
}

void FrmVontaro::MnuAboutClick() {
    if (!platform_.AboutLoaded()) {
        platform_.LoadAbout();
        about_.Load();
    }
    platform_.ShowAbout();
}

void FrmVontaro::MnuExitClick() {
    platform_.EndProgram();
}

void FrmVontaro::CmdCloseClick() {
    about_.CmdCloseClick();
}

} // namespace vontaro
