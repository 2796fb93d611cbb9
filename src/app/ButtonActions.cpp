#include "app/FrmVontaro.h"
#include "database/Tag.h"
#include "database/Warning.h"
#include "platform/Desktop.h"
#include "platform/Failure.h"
#include "platform/ProgramFile.h"
#include "platform/Quoted.h"
#include "platform/Substitute.h"
#include "platform/System.h"
#include "platform/Utf8.h"

#include <cstddef>
#include <string>

namespace vontaro {

void FrmVontaro::CmdBoxClick(std::int16_t index) {
    Press(index, Elevation::AsUser);
}

void FrmVontaro::Press(std::int16_t index, Elevation elevation) {
    try {
        PressButton(index, elevation);
    } catch (const Failure&) {
        system_.MessageBox("File Not Found!" + NewLine + NewLine + "Verify your " + DatabaseName +
                               " in " + ProgramPath,
                           kMessageBoxOk);
    }
}

void FrmVontaro::PressButton(std::int16_t index, Elevation elevation) {
    const ButtonEntry& entry = buttonTable(index);
    switch (ClassifyTag(entry.Tag)) {
    case TagKind::Quit:
        EndProgram();
        break;
    case TagKind::Restart: {
        const std::string restart = Quoted(ProgramPath + "Vontaro.exe") + " " + DatabaseName;
        // The new panel takes the database over: this one lets go of it first.
        desktop_.ReleaseDatabase();
        if (LaunchProcess(restart)) {
            EndProgram();
        }
        if (!desktop_.ClaimDatabase(DatabasePath())) {
            EndProgram();
        }
        // Ending now would leave the user with no launcher at all.
        ShowWarning(system_, "Cannot restart Vontaro!", NewLine, "Could not start " + restart);
        break;
    }
    case TagKind::NextPage:
        panel_.NextPage();
        break;
    case TagKind::PreviousPage:
        panel_.PreviousPage();
        break;
    case TagKind::JumpPage:
        JumpTarget = TagPageNumber(entry.Tag);
        panel_.JumpPage(JumpTarget);
        break;
    case TagKind::Button:
        if (HoldsSubstitute(entry.Command)) {
            // The command line lost characters on its way from the file, mostly where Windows
            // ignores the manifest's UTF-8 code page: what is left would name other files.
            ShowWarning(system_,
                        "Cannot start " + Quoted(ShownText(entry.Caption)) + " (entry " +
                            std::to_string(index) + ")!",
                        NewLine,
                        "Its command line holds characters that cannot reach the program: "
                        "characters beyond the code page of this Windows (Windows 10 version 1903 "
                        "and later have them all), or bytes of the file that form no character.");
        } else if (!entry.Command.empty()) {
            LaunchEntry(entry.Command, elevation);
        }
        break;
    case TagKind::Disabled:
    case TagKind::Empty:
    case TagKind::Unknown:
        break;
    }
}

// The started program gets its own directory as the current one: the directory part of the
// program path, found before the arguments (the last blank, or an argument's drive letter).
void FrmVontaro::LaunchEntry(const std::string& command, Elevation elevation) {
    // A drive letter is one ASCII character; any other first character is passed whole, so that
    // the drive it fails to name is shown as written.
    system_.ChangeDrive(std::string(CharacterAt(command, 0)));
    const DirectoryScan scan = ScanProgramDirectory(command);
    if (scan.outcome == DirectoryScan::Outcome::NoStop) {
        throw Failure("The command line " + command + " names no drive or directory.",
                      "no-drive-or-directory");
    }
    if (scan.outcome == DirectoryScan::Outcome::NoBackslash) {
        throw Failure("The command line " + command + " names no directory.", "no-directory");
    }
    system_.ChangeDirectory(command.substr(0, scan.length));
    if (elevation == Elevation::AsAdministrator) {
        StartAsAdministrator(command);
    } else {
        LaunchProcess(command);
    }
    ChangeDirPath();
}

// Only a program can run as administrator: a document or folder opens as it always does, and a
// program that is not there starts nothing, as a press would. A user who says no to Windows'
// question has been told all there is.
void FrmVontaro::StartAsAdministrator(const std::string& command) {
    const CommandFile file = FileOf(command);
    if (file.kind != CommandFileKind::Program) {
        LaunchProcess(command);
        return;
    }
    const ShellAnswer answer = system_.OpenThroughShell("runas", file.path, file.parameters);
    switch (answer.outcome) {
    case ShellAnswer::Outcome::Done:
    case ShellAnswer::Outcome::Cancelled:
        break;
    case ShellAnswer::Outcome::NoProgram:
    case ShellAnswer::Outcome::Failed:
        ShowWarning(system_, "Cannot start " + file.path + " as administrator!", NewLine,
                    answer.reason);
        break;
    }
}

CommandFile FrmVontaro::FileOf(const std::string& command) {
    return FileOfCommand(command,
                         [this](const std::string& path) { return system_.KindOfPath(path); });
}

bool FrmVontaro::LaunchProcess(const std::string& X) {
    const CommandFile file = FileOf(X);
    switch (file.kind) {
    case CommandFileKind::Document:
    case CommandFileKind::Folder:
        return OpenFile(file);
    case CommandFileKind::Program:
    case CommandFileKind::None:
        break;
    }
    return system_.WinExec(file.path, X, kShowNormal);
}

// A document, shortcut or folder opens with what Windows has for it, the rest of the command
// line its parameters. Unlike a program that cannot start, which says nothing, a file that
// Windows has no program for says so: the button would otherwise do nothing at all.
bool FrmVontaro::OpenFile(const CommandFile& file) {
    const ShellAnswer answer = system_.OpenThroughShell("open", file.path, file.parameters);
    switch (answer.outcome) {
    case ShellAnswer::Outcome::Done:
        return true;
    case ShellAnswer::Outcome::Cancelled:
        break;
    case ShellAnswer::Outcome::NoProgram:
        ShowWarning(system_, "Cannot open " + file.path + "!", NewLine,
                    "Windows has no program for files of its kind. Choose one with \"Open with\" "
                    "in Windows, and this button opens the file with it.");
        break;
    case ShellAnswer::Outcome::Failed:
        ShowWarning(system_, "Cannot open " + file.path + "!", NewLine, answer.reason);
        break;
    }
    return false;
}

} // namespace vontaro
