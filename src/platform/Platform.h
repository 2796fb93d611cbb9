#pragma once

// What the logic needs from Windows and the windowing toolkit. Plain C++ types and byte strings
// only; no Windows header may appear here. Every text is in the process code page, the one of
// Windows' ANSI functions: UTF-8 where Windows honours the program's manifest (Windows 10 1903
// and later), the system's legacy ANSI code page where it does not.

#include "platform/ButtonIcon.h"
#include "platform/ProgramFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vontaro {

inline constexpr int kMessageBoxOk = 0;           // MB_OK: an OK button, no icon
inline constexpr int kMessageBoxExclamation = 48; // MB_ICONEXCLAMATION with MB_OK
inline constexpr int kShowNormal = 1;             // SW_SHOWNORMAL

// A key combination for the platform to register: modifier flags and a key code, Windows' own
// for the keys a combination may end with: 'A' to 'Z' and '0' to '9' for letters and digits,
// 0x70 to 0x87 for F1 to F24.
struct KeyCombination {
    static constexpr unsigned kCtrl = 1;
    static constexpr unsigned kAlt = 2;
    static constexpr unsigned kShift = 4;
    static constexpr unsigned kWin = 8;
    static constexpr int kF1 = 0x70;

    unsigned modifiers = 0;
    int key = 0;
    bool operator==(const KeyCombination&) const = default;
};

// Every operation runs on the window's event thread and returns when done. Operations that
// cannot do what is asked throw Failure (see Failure.h); EndProgram never returns.
class Platform {
public:
    virtual ~Platform() = default;

    // Windows services. The Windows directory in full, whatever its length, without a final
    // backslash unless it is a drive's root; empty when Windows cannot tell it.
    virtual std::string WindowsDirectory() = 0;
    // The user's own application-data directory (the roaming one, %APPDATA%), a full path
    // without a final backslash; empty when Windows cannot tell it or tells no usable path.
    virtual std::string UserApplicationDataDirectory() = 0;
    // The platform id of the Windows version: 1 on Windows 95, 2 on Windows NT; 0 when
    // Windows cannot tell it.
    virtual std::uint32_t WindowsPlatformId() = 0;
    // Starts the program file with the command line, in the current directory, and returns at
    // once, without waiting for the program; true when it started. Windows searches for no other
    // file: the blanks of the command line do not decide which program runs.
    virtual bool WinExec(const std::string& program, const std::string& commandLine,
                         int showMode) = 0;
    // Opens a document with the program that Windows has for its kind, as the shell's "open"
    // does (a web page in the user's browser), and returns at once; false when nothing opened.
    virtual bool OpenDocument(const std::string& path) = 0;

    // Process and file system.
    virtual std::string CommandArguments() = 0;
    // The name (no directory) of the first file matching path, as stored; empty if none.
    virtual std::string FindFile(const std::string& path) = 0;
    virtual void ChangeDrive(const std::string& drive) = 0;
    virtual void ChangeDirectory(const std::string& path) = 0;
    virtual std::string CurrentDirectory() = 0;
    // What path names: a file, a folder or nothing.
    virtual PathKind KindOfPath(const std::string& path) = 0;
    // The whole file as bytes; throws Failure when it cannot be opened or read.
    virtual std::string ReadTextFile(const std::string& path) = 0;
    // Text in the process code page, from well-formed UTF-8 and from bytes in the system's
    // legacy ANSI code page, the one that 8-bit editors save in. A character that the process
    // code page lacks becomes kSubstitute (Substitute.h), never '?' nor a look-alike.
    virtual std::string TextFromUtf8(const std::string& utf8) = 0;
    virtual std::string TextFromLegacyCodePage(const std::string& bytes) = 0;
    [[noreturn]] virtual void EndProgram() = 0;

    // A modal box; returns when the user has closed it. Without a title the box is titled
    // with the application's name.
    virtual void MessageBox(const std::string& text, int style,
                            const std::optional<std::string>& title = std::nullopt) = 0;
    // The error report's box, naming a failure that the program survives; returns when the
    // user has closed it.
    virtual void ReportFailure(const std::string& text) = 0;

    // Screen metrics.
    virtual double ScreenWidthTwips() = 0;
    virtual double ScreenHeightTwips() = 0;
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;

    // The main window. Lengths are twips, measured on the outer frame.
    virtual void SetWindowLeft(float twips) = 0;
    virtual void SetWindowTop(float twips) = 0;
    virtual void SetWindowWidth(float twips) = 0;
    virtual void SetWindowHeight(float twips) = 0;
    virtual void SetWindowBackColor(std::uint32_t rgb) = 0; // 0x00BBGGRR, as a COLORREF
    virtual void SetWindowFontSize(float points) = 0;
    // The size the window's font really has, which may differ from the size asked for.
    virtual float WindowFontSize() = 0;
    // Keeps the window above ordinary windows, or lets them cover it again.
    virtual void SetWindowOnTop(bool onTop) = 0;
    // Restores the window if it is minimised and brings it in front of every other window.
    virtual void BringWindowForward() = 0;

    // The button array. Element 0 is the hidden template; CreateButton(i) makes element i
    // (1 to kLastButtonIndex) as a hidden copy of it (size, font, colours). Lengths are twips,
    // relative to the window's inner area. Naming an element that does not exist throws the
    // failures of Failure.h. The window and the template start as FormDesign.h has them.
    virtual void CreateButton(int index) = 0;
    // Element index (1 to kLastButtonIndex) goes, with all it was given.
    virtual void UnloadButton(int index) = 0;
    virtual void SetButtonLeft(int index, float twips) = 0;
    virtual void SetButtonTop(int index, float twips) = 0;
    virtual void SetButtonWidth(int index, float twips) = 0;
    virtual void SetButtonHeight(int index, float twips) = 0;
    virtual void SetButtonCaption(int index, const std::string& caption) = 0;
    virtual void SetButtonVisible(int index, bool visible) = 0;
    virtual void SetButtonEnabled(int index, bool enabled) = 0;
    virtual void SetButtonFontName(int index, const std::string& name) = 0;
    virtual void SetButtonFontSize(int index, float points) = 0;
    // Gives element index the keyboard focus: at once while the main window is active, else
    // when it next becomes active. Only a shown, enabled element can take it; for another the
    // call does nothing. A focused element that is hidden or disabled loses the focus.
    virtual void SetButtonFocus(int index) = 0;
    // What element index starts, for a panel with icons: it shows the icon of the program that
    // the command line starts, as icon asks, once the platform has read it; a caption that
    // does not fit shows in full with the command line when the pointer rests on it.
    virtual void SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) = 0;
    // The logic has laid out and shown a page of the button array, given by its number. Only
    // a platform that records what the logic does wants to know: the windows have been told
    // all they need.
    virtual void PageShown(std::int16_t) {}

    // The About window frmAbout, beside the main window and never modal. Loading makes it
    // hidden, with its design properties and its Close button, and no text; showing brings it
    // to the front; unloading destroys it with the text printed on it. Printing draws a line
    // at the print position, which starts at the inner area's top left corner and moves down
    // one line per line printed; the text stays when the window is covered and uncovered.
    virtual bool AboutLoaded() = 0;
    virtual void LoadAbout() = 0;
    virtual void ShowAbout() = 0;
    virtual void PrintOnAbout(const std::string& line) = 0;
    virtual void UnloadAbout() = 0;

    // Services of the desktop around the window, asked for only when the database turns them on.
    // From now on, a change of the file at path (a full path) is told by
    // FormEvents::DatabaseChanged once its writes have settled; an empty path stops that. Where
    // Windows cannot watch the file's directory nothing is told.
    virtual void WatchFile(const std::string& path) = 0;
    // The combination summons the panel from now on, wherever the keyboard focus is, through
    // FormEvents::SummonKeyPressed; nullopt gives up the one registered. False when another
    // program holds the combination: then none is registered.
    virtual bool RegisterSummonKey(const std::optional<KeyCombination>& key) = 0;
};

} // namespace vontaro
