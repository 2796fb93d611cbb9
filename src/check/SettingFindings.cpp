/*
 * Warns about two settings that are accepted but may not work as the user expects: a summon key
 * that Windows or other programs already use, and a font name longer than Windows holds. The two
 * checks are independent and each adds at most one finding, the key's first. The key is judged by
 * KnownUse, which returns a phrase to build into the message, or an empty string when there is
 * nothing to warn about.
 */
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
constexpr int F(int n) {
    // Counts from 1, so F(4) is kF1 + 3; this relies on the function keys having consecutive
    // codes.
    return KeyCombination::kF1 + n - 1;
}
// The use is the middle of a sentence: it follows "is taken: " and a comma comes after it, so it
// has no full stop.
struct KnownKey {
    unsigned modifiers;
    int key;
    const char* use;
};
// Letters are given as capitals. An entry here gives a more exact reason than the general rules in
// KnownUse, which would still catch most of these keys.
constexpr KnownKey kKnownKeys[] = {
    {KeyCombination::kAlt, F(4), "Windows closes the active window with it"},
    {KeyCombination::kCtrl, F(4), "programs close a document or a tab with it"},
    {KeyCombination::kShift, F(10), "programs open their shortcut menu with it"},
    {KeyCombination::kWin, 'L', "Windows locks the computer with it"},
    {KeyCombination::kWin, 'D', "Windows shows the desktop with it"},
    {KeyCombination::kWin, 'E', "Windows opens File Explorer with it"},
    {KeyCombination::kWin, 'R', "Windows opens Run with it"},
    {KeyCombination::kWin, 'M', "Windows minimises every window with it"},
    {KeyCombination::kWin, 'X', "Windows opens the Start button's menu with it"},
    {KeyCombination::kWin, 'I', "Windows opens Settings with it"},
    {KeyCombination::kWin, 'S', "Windows opens Search with it"},
    {KeyCombination::kWin, 'V', "Windows opens the clipboard history with it"},
    {KeyCombination::kCtrl, 'C', "programs copy with it"},
    {KeyCombination::kCtrl, 'X', "programs cut with it"},
    {KeyCombination::kCtrl, 'V', "programs paste with it"},
    {KeyCombination::kCtrl, 'Z', "programs undo with it"},
    {KeyCombination::kCtrl, 'Y', "programs redo with it"},
    {KeyCombination::kCtrl, 'A', "programs select everything with it"},
    {KeyCombination::kCtrl, 'S', "programs save with it"},
    {KeyCombination::kCtrl, 'O', "programs open a file with it"},
    {KeyCombination::kCtrl, 'N', "programs make a new document with it"},
    {KeyCombination::kCtrl, 'P', "programs print with it"},
    {KeyCombination::kCtrl, 'F', "programs find with it"},
    {KeyCombination::kCtrl, 'W', "programs close a window or a tab with it"},
    {0, F(1), "programs open their help with it"},
};

// What a combination does elsewhere, in words; empty when nothing relies on it.
std::string KnownUse(const KeyCombination& key) {
    // The table goes first, so that Ctrl+C is told as copying and not as some command with Ctrl.
    // Modifiers must be equal, not merely included: Ctrl+Shift+C does not match the entry for
    // Ctrl+C.
    for (const KnownKey& known : kKnownKeys) {
        if (known.modifiers == key.modifiers && known.key == key.key) {
            return known.use;
        }
    }
    // Stands before the tests of the modifiers, so that Ctrl+F12 gets this reason and not the one
    // for Ctrl, and Ctrl+Alt+F12 is caught at all.
    if (key.FunctionKey() == 12) {
        return "Windows keeps F12 for debuggers, with any modifier";
    }
    // A FunctionKey() of 0 means that the key is no function key. Win+K is reported here, while
    // Win+F5 passes this and the later tests and is not reported.
    if (key.modifiers == KeyCombination::kWin && key.FunctionKey() == 0) {
        return "Windows keeps the Win key with one letter or digit for itself";
    }
    // Ctrl alone or Alt alone, with function keys too: Ctrl+F5 ends here.
    if (key.modifiers == KeyCombination::kCtrl || key.modifiers == KeyCombination::kAlt) {
        return key.modifiers == KeyCombination::kCtrl
                   ? "programs use Ctrl with one key for their own commands"
                   : "programs use Alt with one key for their menus and buttons";
    }
    // F5 and Shift+F5 come here; F1 and Shift+F10 have already been answered by the table.
    if (key.modifiers == 0 || key.modifiers == KeyCombination::kShift) {
        return "programs use the function keys for their own commands";
    }
    // Reached by combinations such as Ctrl+Alt+V or Ctrl+Shift+K.
    return {};
}

} // namespace

std::vector<Finding> SettingFindings(const Settings& settings, const DatabaseRecord& record) {
    std::vector<Finding> findings;
    // Without a summon key there is nothing to look up.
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
        // The list also holds entries that are not faces; for those the pointer is null and the
        // search goes on towards the front.
        const auto* face = std::get_if<FontFace>(&*font);
        if (face == nullptr) {
            continue;
        }
        // Any difference between the name as given and as held means that Windows would be asked
        // for another name than the user wrote.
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
        // Outside the test above on purpose: the search ends at the last face even when its name
        // fits, so an overlong name given earlier, which the buttons do not show, brings no
        // warning.
        break;
    }
    return findings;
}

} // namespace vontaro::check
