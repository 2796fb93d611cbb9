#include "check/SettingFindings.h"

#include "check/Places.h"
#include "platform/FaceName.h"
#include "platform/Quoted.h"

#include <string>
#include <variant>

namespace vontaro::check {
namespace {

// Combinations that Windows acts on before any program sees them, or that every program gives a
// meaning to: a summon key there either never registers or takes the key from them.
struct KnownKey {
    unsigned modifiers;
    char character;
    int functionKey;
    const char* use;
};
constexpr KnownKey kKnownKeys[] = {
    {Hotkey::kAlt, 0, 4, "closes the active window"},
    {Hotkey::kCtrl, 0, 4, "closes a program's document or tab"},
    {Hotkey::kShift, 0, 10, "opens a program's shortcut menu"},
    {Hotkey::kWin, 'L', 0, "locks the computer"},
    {Hotkey::kWin, 'D', 0, "shows the desktop"},
    {Hotkey::kWin, 'E', 0, "opens File Explorer"},
    {Hotkey::kWin, 'R', 0, "opens Run"},
    {Hotkey::kWin, 'M', 0, "minimises every window"},
    {Hotkey::kWin, 'X', 0, "opens the Start button's menu"},
    {Hotkey::kWin, 'I', 0, "opens Settings"},
    {Hotkey::kWin, 'S', 0, "opens Search"},
    {Hotkey::kWin, 'V', 0, "opens the clipboard history"},
    {Hotkey::kCtrl, 'C', 0, "copies"},
    {Hotkey::kCtrl, 'X', 0, "cuts"},
    {Hotkey::kCtrl, 'V', 0, "pastes"},
    {Hotkey::kCtrl, 'Z', 0, "undoes"},
    {Hotkey::kCtrl, 'Y', 0, "redoes"},
    {Hotkey::kCtrl, 'A', 0, "selects everything"},
    {Hotkey::kCtrl, 'S', 0, "saves"},
    {Hotkey::kCtrl, 'O', 0, "opens a file"},
    {Hotkey::kCtrl, 'N', 0, "makes a new document or window"},
    {Hotkey::kCtrl, 'P', 0, "prints"},
    {Hotkey::kCtrl, 'F', 0, "finds"},
    {Hotkey::kCtrl, 'W', 0, "closes a window or tab"},
    {0, 0, 1, "opens a program's help"},
};

// What a combination does elsewhere, in words; empty when nothing relies on it.
std::string KnownUse(const Hotkey& key) {
    for (const KnownKey& known : kKnownKeys) {
        if (known.modifiers == key.modifiers && known.character == key.character &&
            known.functionKey == key.functionKey) {
            return std::string("in Windows it ") + known.use;
        }
    }
    if (key.functionKey == 12) {
        return "Windows keeps F12 for debuggers, with any modifier";
    }
    if (key.modifiers == Hotkey::kWin) {
        return "Windows keeps the Win key with one letter or digit for itself";
    }
    if (key.modifiers == Hotkey::kCtrl || key.modifiers == Hotkey::kAlt) {
        return key.modifiers == Hotkey::kCtrl
                   ? "programs use Ctrl with one key for their own commands"
                   : "programs use Alt with one key for their menus and buttons";
    }
    if (key.modifiers == 0 || key.modifiers == Hotkey::kShift) {
        return "programs use the function keys for their own commands";
    }
    return {};
}

} // namespace

std::vector<Finding> SettingFindings(const Settings& settings, const DatabaseRecord& record) {
    std::vector<Finding> findings;
    if (settings.SummonKey) {
        const std::string use = KnownUse(*settings.SummonKey);
        if (!use.empty()) {
            const std::string name = settings.SummonKey->Name();
            findings.push_back(
                {SettingPlace(settings, record, "[HOTKEY]"), Severity::Warning, "hotkey-taken",
                 "the summon key " + name + " is taken: " + use +
                     ", so either it never reaches Vontaro or Vontaro takes it from every "
                     "program; choose a combination of Ctrl+Alt or Ctrl+Shift with a letter, "
                     "such as Ctrl+Alt+V"});
        }
    }
    // The last face given is the one the buttons show.
    for (auto font = settings.Fonts.rbegin(); font != settings.Fonts.rend(); ++font) {
        const auto* face = std::get_if<FontFace>(&*font);
        if (face == nullptr) {
            continue;
        }
        const std::string held = FaceNameAsHeld(face->name);
        if (held != face->name) {
            findings.push_back(
                {SettingPlace(settings, record, "[FONT]"), Severity::Warning, "font-name-long",
                 "the font name " + Quoted(face->name) + " is " +
                     std::to_string(Utf16Units(face->name)) +
                     " characters long, and a font's name holds at most " +
                     std::to_string(kFaceNameUnits) + ", so Vontaro asks Windows for " +
                     Quoted(held) +
                     ", which names no font, and the buttons show a font that Windows "
                     "chooses: give the font's name as the Fonts settings list it"});
        }
        break;
    }
    return findings;
}

} // namespace vontaro::check
