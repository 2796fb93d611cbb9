#pragma once

#include "platform/System.h"
#include "win32/system/OwnerWindow.h"
#include "win32/system/ReadVersions.h"

namespace vontaro::win32 {

// The system services of Windows: kernel32, the file system, the code pages, the starts of
// programs and documents, the message boxes and the error report, in front of the main window.
class SystemServices final : public System {
public:
    // What ReadTextFile reads goes into reads.
    SystemServices(OwnerWindow& window, ReadVersions& reads) : window_(window), reads_(reads) {}

    std::string WindowsDirectory() override;
    std::string UserApplicationDataDirectory() override;
    std::uint32_t WindowsPlatformId() override;
    bool WinExec(const std::string& program, const std::string& commandLine, int showMode) override;
    ShellAnswer OpenThroughShell(const std::string& verb, const std::string& file,
                                 const std::string& parameters) override;

    std::string CommandArguments() override;
    std::string FindFile(const std::string& path) override;
    void ChangeDrive(const std::string& drive) override;
    void ChangeDirectory(const std::string& path) override;
    std::string CurrentDirectory() override;
    PathKind KindOfPath(const std::string& path) override;
    std::string ReadTextFile(const std::string& path) override;
    std::string TextFromUtf8(const std::string& utf8) override;
    std::string TextFromLegacyCodePage(const std::string& bytes) override;
    [[noreturn]] void EndProgram() override;
    std::optional<std::string> UserSetting(const std::string& key,
                                           const std::string& name) override;
    bool StoreUserSetting(const std::string& key, const std::string& name,
                          const std::string& text) override;

    void MessageBox(const std::string& text, int style,
                    const std::optional<std::string>& title) override;
    void ReportFailure(const std::string& text) override;

private:
    OwnerWindow& window_;
    ReadVersions& reads_;
};

} // namespace vontaro::win32
