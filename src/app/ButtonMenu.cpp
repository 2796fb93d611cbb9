#include "app/FrmVontaro.h"
#include "database/Tag.h"
#include "database/Warning.h"
#include "platform/Desktop.h"
#include "platform/FormWindow.h"
#include "platform/Quoted.h"
#include "platform/Substitute.h"
#include "platform/System.h"

#include <optional>
#include <vector>

namespace vontaro {

void FrmVontaro::CmdBoxMenu(std::int16_t index) {
    const ButtonEntry& entry = buttonTable(index);
    if (ClassifyTag(entry.Tag) != TagKind::Button || entry.Command.empty()) {
        return;
    }
    std::vector<ButtonCommand> offered{ButtonCommand::Press};
    // A command line that lost characters names other files: it is only pressed, which says so.
    if (!HoldsSubstitute(entry.Command)) {
        const CommandFile file = FileOf(entry.Command);
        if (file.kind == CommandFileKind::Program) {
            offered.push_back(ButtonCommand::RunAsAdministrator);
        }
        if (file.kind != CommandFileKind::None) {
            offered.push_back(ButtonCommand::OpenFileLocation);
        }
    }
    offered.push_back(ButtonCommand::CopyCommandLine);
    if (const std::optional<ButtonCommand> chosen = window_.ChooseButtonCommand(index, offered)) {
        CmdBoxCommand(index, *chosen);
    }
}

void FrmVontaro::CmdBoxCommand(std::int16_t index, ButtonCommand command) {
    switch (command) {
    case ButtonCommand::Press:
        Press(index, Elevation::AsUser);
        return;
    case ButtonCommand::RunAsAdministrator:
        Press(index, Elevation::AsAdministrator);
        return;
    case ButtonCommand::OpenFileLocation:
    case ButtonCommand::CopyCommandLine:
        break;
    }
    const ButtonEntry& entry = buttonTable(index);
    if (ClassifyTag(entry.Tag) != TagKind::Button || entry.Command.empty()) {
        return;
    }
    if (command == ButtonCommand::CopyCommandLine) {
        if (!desktop_.CopyToClipboard(entry.Command)) {
            ShowWarning(system_, "Cannot copy the command line!", NewLine,
                        "Another program keeps the clipboard open. Try again in a moment.");
        }
        return;
    }
    // Explorer opens the folder with the file or folder chosen in it.
    const CommandFile file = FileOf(entry.Command);
    if (file.kind != CommandFileKind::None) {
        system_.WinExec(WinDir + "\\explorer.exe", "explorer.exe /select," + Quoted(file.path),
                        kShowNormal);
    }
}

} // namespace vontaro
