#pragma once

// The system services the logic needs from Windows: the Windows directory and version, the
// process's command line and its end, files and directories, the code pages, the starts of
// programs and documents, and the message boxes. Plain C++ types and byte strings only; no
// Windows header may appear here. Every text is in the process code page, the one of Windows'
// ANSI functions: UTF-8 where Windows honours the program's manifest (Windows 10 1903 and
// later), the system's legacy ANSI code page where it does not.

#include "platform/ProgramFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vontaro {

inline constexpr int kMessageBoxOk = 0;           // MB_OK: an OK button, no icon
inline constexpr int kMessageBoxExclamation = 48; // MB_ICONEXCLAMATION with MB_OK
inline constexpr int kShowNormal = 1;             // SW_SHOWNORMAL

// How the shell answered a file handed to it.
struct ShellAnswer {
    enum class Outcome {
        Done,
        NoProgram, // Windows has no program for files of its kind
        Cancelled, // the user said no when Windows asked to let the program run as administrator
        Failed,
    };
    Outcome outcome = Outcome::Done;
    std::string reason; // Windows' own words, for a failure
    bool operator==(const ShellAnswer&) const = default;
};

// Every operation runs on the window's event thread and returns when done. Operations that
// cannot do what is asked throw Failure (see Failure.h); EndProgram never returns.
class System {
public:
    // The Windows directory in full, whatever its length, without a final backslash unless it
    // is a drive's root; empty when Windows cannot tell it.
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
    // Hands file to the shell's verb, with parameters for what it starts, in the current
    // directory, and returns at once: "open" opens a document, a shortcut or a folder with what
    // Windows has for its kind (a web page in the user's browser); "runas" starts a program as
    // administrator once the user has agreed.
    virtual ShellAnswer OpenThroughShell(const std::string& verb, const std::string& file,
                                         const std::string& parameters) = 0;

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
    // The user's own settings of the program, which Windows keeps between runs, under a key of
    // the program's (HKCU\Software\Vontaro\key): the text stored as name, or nothing when
    // there is none or it is no text. Storing returns false when Windows cannot store it.
    virtual std::optional<std::string> UserSetting(const std::string& key,
                                                   const std::string& name) = 0;
    virtual bool StoreUserSetting(const std::string& key, const std::string& name,
                                  const std::string& text) = 0;

    // A modal box; returns when the user has closed it. Without a title the box is titled
    // with the application's name.
    virtual void MessageBox(const std::string& text, int style,
                            const std::optional<std::string>& title = std::nullopt) = 0;
    // The error report's box, naming a failure that the program survives; returns when the
    // user has closed it.
    virtual void ReportFailure(const std::string& text) = 0;

protected:
    ~System() = default;
};

} // namespace vontaro
