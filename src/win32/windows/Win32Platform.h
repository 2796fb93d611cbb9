/*
 * Turns the calls the logic makes through Platform into work for the main window, the About window
 * and the helpers in win32/system. It keeps no state of its own beyond references to the two
 * windows and the screen metrics. Calls that may bring another window in front (starting a
 * program, opening a document, a message box, a failure report, the About window) first run
 * window_.BeforeOutsideWindow(), so the main window shows its last changes before it is covered.
 */
#pragma once

#include "platform/Platform.h"
#include "win32/windows/AboutWindow.h"
#include "win32/windows/MainWindow.h"
#include "win32/windows/Screen.h"

namespace vontaro::win32 {

// The real platform: kernel32 services, the file system, message boxes, the screen, the main
// window with its buttons, and the About window. Its pixels are 96-DPI pixels, 15 twips each,
// at any DPI (see Lengths.h).
class Win32Platform final : public Platform {
public:
    // Both windows are kept by reference and must outlive this object.
    Win32Platform(MainWindow& window, AboutWindow& about, const ScreenMetrics& screen);

    std::string WindowsDirectory() override;
    std::string UserApplicationDataDirectory() override;
    // Gives 0 when GetVersionExA fails.
    std::uint32_t WindowsPlatformId() override;
    bool WinExec(const std::string& program, const std::string& commandLine, int showMode) override;
    bool OpenDocument(const std::string& path) override;

    std::string CommandArguments() override;
    std::string FindFile(const std::string& path) override;
    void ChangeDrive(const std::string& drive) override;
    void ChangeDirectory(const std::string& path) override;
    std::string CurrentDirectory() override;
    PathKind KindOfPath(const std::string& path) override;
    std::string ReadTextFile(const std::string& path) override;
    std::string TextFromUtf8(const std::string& utf8) override;
    std::string TextFromLegacyCodePage(const std::string& bytes) override;
    // Calls ExitProcess(0), so destructors of objects still on the callers' stacks do not run.
    [[noreturn]] void EndProgram() override;

    // While the main window is missing or hidden, the box gets no owner and is made task-modal
    // instead. Without a title it shows "Vontaro".
    void MessageBox(const std::string& text, int style,
                    const std::optional<std::string>& title) override;
    void ReportFailure(const std::string& text) override;

    // The desktop's extent is read anew on each call. For example, 1920 pixels at 144 DPI are 1280
    // pixels at 96 DPI, hence 19200 twips.
    double ScreenWidthTwips() override;
    double ScreenHeightTwips() override;
    double TwipsPerPixelX() override;
    double TwipsPerPixelY() override;

    void SetWindowLeft(float twips) override;
    void SetWindowTop(float twips) override;
    void SetWindowWidth(float twips) override;
    void SetWindowHeight(float twips) override;
    void SetWindowBackColor(std::uint32_t rgb) override;
    void SetWindowFontSize(float points) override;
    float WindowFontSize() override;
    void SetWindowOnTop(bool onTop) override;
    void BringWindowForward() override;

    void CreateButton(int index) override;
    // Goes through the main window, as do focus and program; the other button calls act on
    // window_.Buttons() directly.
    void UnloadButton(int index) override;
    void SetButtonLeft(int index, float twips) override;
    void SetButtonTop(int index, float twips) override;
    void SetButtonWidth(int index, float twips) override;
    void SetButtonHeight(int index, float twips) override;
    void SetButtonCaption(int index, const std::string& caption) override;
    void SetButtonVisible(int index, bool visible) override;
    void SetButtonEnabled(int index, bool enabled) override;
    void SetButtonFontName(int index, const std::string& name) override;
    void SetButtonFontSize(int index, float points) override;
    void SetButtonFocus(int index) override;
    void SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) override;

    // Loading a loaded About window, and showing or printing on one that is not loaded, throw
    // Failure; unloading one that is not loaded does nothing.
    bool AboutLoaded() override;
    void LoadAbout() override;
    void ShowAbout() override;
    void PrintOnAbout(const std::string& line) override;
    void UnloadAbout() override;

    void WatchFile(const std::string& path) override;
    bool RegisterSummonKey(const std::optional<KeyCombination>& key) override;

private:
    MainWindow& window_;
    AboutWindow& about_;
    // A copy, so later changes to the caller's metrics do not reach it.
    ScreenMetrics screen_;
};

} // namespace vontaro::win32
