#include "app/FrmVontaro.h"
#include "app/ProgramFile.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "platform/Substitute.h"

#include <cstddef>
#include <string>

namespace vontaro {
namespace {

// A double holds every page number exactly; digits past these only blur the rounding of a
// value that no page has anyway.
constexpr std::size_t kFractionDigits = 30;

// The decimal number the text begins with, blanks anywhere ignored: an optional sign, digits
// and a fraction. A text that does not begin with a number counts as 0.
double LeadingNumber(const std::string& text) {
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            compact += c;
        }
    }
    std::size_t i = 0;
    std::string number;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        number += compact[i++];
    }
    std::string whole;
    while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
        whole += compact[i++];
    }
    std::string fraction;
    if (i < compact.size() && compact[i] == '.') {
        ++i;
        while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
            if (fraction.size() < kFractionDigits) {
                fraction += compact[i];
            }
            ++i;
        }
    }
    if (whole.empty() && fraction.empty()) {
        return 0;
    }
    number += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        number += "." + fraction;
    }
    double value = 0;
    if (!ParsePlainDecimal(number, value)) {
        throw Failure("Overflow: the page number " + text + " is too large.",
                      "page-number-overflow");
    }
    return value;
}

} // namespace

std::string FrmVontaro::QuotedProgram(const std::string& path) {
    return "\"" + path + "\"";
}

void FrmVontaro::CmdBoxClick(std::int16_t index) {
    try {
        PressButton(index);
    } catch (const Failure&) {
        platform_.MessageBox("File Not Found!" + NewLine + NewLine + "Verify your " + DatabaseName +
                                 " in " + ProgramPath,
                             kMessageBoxOk);
    }
}

void FrmVontaro::PressButton(std::int16_t index) {
    const ButtonEntry& entry = buttonTable(index);
    const std::string& tag = entry.Tag;
    if (tag == "[Q]") {
        platform_.EndProgram();
    } else if (tag == "[QR]") {
        const std::string restart = QuotedProgram(ProgramPath + "Vontaro.exe") + " " + DatabaseName;
        if (LaunchProcess(restart)) {
            platform_.EndProgram();
        }
        // Ending now would leave the user with no launcher at all.
        ShowWarning(platform_, "Cannot restart Vontaro!", NewLine, "Could not start " + restart);
    } else if (tag == "[NP]") {
        panel.NextPage();
    } else if (tag == "[PP]") {
        panel.PreviousPage();
    } else if (tag.starts_with("[P")) {
        JumpToTag(tag);
    }
    if (tag == "[B]" && !entry.Command.empty()) {
        if (HoldsSubstitute(entry.Command)) {
            // Where Windows ignores the manifest's UTF-8 code page, the command line lost
            // characters on its way from the file: what is left would name other files.
            ShowWarning(platform_,
                        "Cannot start \"" + ShownText(entry.Caption) + "\" (entry " +
                            std::to_string(index) + ")!",
                        NewLine,
                        "Its command line holds characters that Windows cannot hand to a program "
                        "in its code page here, so nothing was started. Windows 10 version 1903 "
                        "and later can.");
            return;
        }
        LaunchEntry(entry.Command);
    }
}

void FrmVontaro::JumpToTag(const std::string& tag) {
    const std::size_t close = tag.find(']', 2);
    if (close == std::string::npos) {
        throw Failure("The page tag " + tag + " has no closing bracket.", "page-tag-unclosed");
    }
    const double number = LeadingNumber(tag.substr(2, close - 2));
    try {
        JumpTarget = ToInt16(number, "the page number");
    } catch (const Failure& failure) {
        throw Failure(failure.what(), "page-number-overflow");
    }
    panel.JumpPage(JumpTarget);
}

// The started program gets its own directory as the current one: the directory part of the
// program path, found before the arguments (the last blank, or an argument's drive letter).
void FrmVontaro::LaunchEntry(const std::string& command) {
    platform_.ChangeDrive(command.substr(0, 1));
    const DirectoryScan scan = ScanProgramDirectory(command);
    if (scan.outcome == DirectoryScan::Outcome::NoStop) {
        throw Failure("The command line " + command + " names no drive or directory.",
                      "no-drive-or-directory");
    }
    if (scan.outcome == DirectoryScan::Outcome::NoBackslash) {
        throw Failure("The command line " + command + " names no directory.", "no-directory");
    }
    platform_.ChangeDirectory(command.substr(0, scan.length));
    LaunchProcess(command);
    ChangeDirPath();
}

bool FrmVontaro::LaunchProcess(const std::string& X) {
    return platform_.WinExec(ProgramFile(platform_, X), X, kShowNormal);
}

} // namespace vontaro
