#include "app/FrmVontaro.h"
#include "database/Warning.h"
#include "platform/AboutForm.h"
#include "platform/Quoted.h"
#include "platform/System.h"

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

// The Windows help viewer on Vontaro.hlp where both are there, as the first releases had it;
// otherwise the user's guide, a web page, in the user's browser. Windows 10 and later have no
// viewer for the old format.
void FrmVontaro::MnuHelpClick() {
    const std::string helpFile = ProgramPath + "Vontaro.hlp";
    std::string viewer;
    if (WindowsPlatform == Value(1)) {
        viewer = WinDir + "\\WinHelp.exe";
    } else if (WindowsPlatform == Value(2)) {
        viewer = WinDir + "\\Winhlp32.exe";
    }
    const bool haveHelpFile = !system_.FindFile(helpFile).empty();
    if (haveHelpFile && !viewer.empty() && !system_.FindFile(viewer).empty()) {
        LaunchProcess(Quoted(viewer) + " " + helpFile);
        return;
    }
    const std::string guide = ProgramPath + "Vontaro.html";
    if (system_.FindFile(guide).empty()) {
        const std::string missing = "Vontaro.html, the user's guide, comes with Vontaro: install "
                                    "it again, or unpack it from the zip into " +
                                    ProgramPath;
        ShowWarning(system_,
                    haveHelpFile ? "Windows has no viewer for " + helpFile
                                 : "There is no help file in " + ProgramPath,
                    NewLine, missing);
    } else if (system_.OpenThroughShell("open", guide, {}).outcome != ShellAnswer::Outcome::Done) {
        ShowWarning(system_, "Cannot open the user's guide " + guide, NewLine,
                    "Windows has no program for web pages, or it could not start.");
    }
}

void FrmVontaro::MnuConfigureClick() {
    LaunchProcess(Quoted(WinDir + "\\Notepad.exe") + " " + ProgramPath + DatabaseName);
}

void FrmVontaro::MnuAboutClick() {
    if (!about_.AboutLoaded()) {
        about_.LoadAbout();
        frmAbout_.Load();
    }
    about_.ShowAbout();
}

void FrmVontaro::MnuExitClick() {
    EndProgram();
}

void FrmVontaro::CmdCloseClick() {
    frmAbout_.CmdCloseClick();
}

} // namespace vontaro
