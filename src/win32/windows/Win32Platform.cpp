#include "win32/windows/Win32Platform.h"

#include "platform/Substitute.h"
#include "win32/system/CodePage.h"
#include "win32/system/CommandLine.h"
#include "win32/system/Directories.h"
#include "win32/system/ErrorReport.h"
#include "win32/system/Files.h"
#include "win32/system/Lengths.h"
#include "win32/system/Processes.h"
#include "win32/system/Win32.h"

namespace vontaro::win32 {

Win32Platform::Win32Platform(MainWindow& window, AboutWindow& about, const ScreenMetrics& screen)
    : window_(window), about_(about), screen_(screen) {}

std::string Win32Platform::WindowsDirectory() {
    return WindowsDirectoryPath();
}

std::string Win32Platform::UserApplicationDataDirectory() {
    return UserApplicationDataPath();
}

std::uint32_t Win32Platform::WindowsPlatformId() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The logic asks for the platform id, which only this old call reports; newer SDKs mark it
    // deprecated.
#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996)
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    const BOOL ok = ::GetVersionExA(&info);
#if defined(_MSC_VER)
#pragma warning(pop)
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    return ok ? info.dwPlatformId : 0;
}

bool Win32Platform::WinExec(const std::string& program, const std::string& commandLine,
                            int showMode) {
    // The started program's window comes in front; this one shows its last changes first.
    window_.BeforeOutsideWindow();
    return StartProcess(program, commandLine, showMode);
}

bool Win32Platform::OpenDocument(const std::string& path) {
    window_.BeforeOutsideWindow();
    return OpenWithShell(window_.Handle(), path);
}

std::string Win32Platform::CommandArguments() {
    return ArgumentsAfterProgramName(GetCommandLineA());
}

std::string Win32Platform::FindFile(const std::string& path) {
    return FindFileName(path);
}

void Win32Platform::ChangeDrive(const std::string& drive) {
    ChangeCurrentDrive(drive);
}

void Win32Platform::ChangeDirectory(const std::string& path) {
    ChangeDirectoryOfDrive(path);
}

std::string Win32Platform::CurrentDirectory() {
    return CurrentDirectoryPath();
}

PathKind Win32Platform::KindOfPath(const std::string& path) {
    return PathKindOf(path);
}

std::string Win32Platform::ReadTextFile(const std::string& path) {
    return ReadWholeFile(path);
}

std::string Win32Platform::TextFromUtf8(const std::string& utf8) {
    return ConvertCodePage(utf8, CP_UTF8, ProcessCodePage());
}

std::string Win32Platform::TextFromLegacyCodePage(const std::string& bytes) {
    return ConvertCodePage(bytes, LegacyCodePage(), ProcessCodePage());
}

void Win32Platform::EndProgram() {
    ExitProcess(0);
}

void Win32Platform::MessageBox(const std::string& text, int style,
                               const std::optional<std::string>& title) {
    // The window behind the box must paint, and its redraw must be on for it to count as
    // visible below.
    window_.BeforeOutsideWindow();
    HWND owner = window_.Handle();
    UINT flags = static_cast<UINT>(style);
    if (owner == nullptr || !IsWindowVisible(owner)) {
        // Before the main window shows (warnings at start-up) the box has no owner; it must
        // still come to the front and block the whole program.
        owner = nullptr;
        flags |= MB_TASKMODAL | MB_SETFOREGROUND;
    }
    MessageBoxA(owner, ShownText(text).c_str(), title.value_or("Vontaro").c_str(), flags);
}

void Win32Platform::ReportFailure(const std::string& text) {
    window_.BeforeOutsideWindow();
    ShowFailure(window_.Handle(), text.c_str());
}

// The logic counts in 96-DPI pixels, whatever the screen's DPI; the windows convert its twips
// at their own DPI. The screen's size in twips is then its size in 96-DPI pixels times 15. The
// screen is the whole desktop, so that a window position on any monitor counts as on it.
double Win32Platform::ScreenWidthTwips() {
    return ScreenTwips(ReadDesktopExtent().right, screen_.dpiX);
}

double Win32Platform::ScreenHeightTwips() {
    return ScreenTwips(ReadDesktopExtent().bottom, screen_.dpiY);
}

double Win32Platform::TwipsPerPixelX() {
    return kBaseTwipsPerPixel;
}

double Win32Platform::TwipsPerPixelY() {
    return kBaseTwipsPerPixel;
}

void Win32Platform::SetWindowLeft(float twips) {
    window_.SetLeft(twips);
}

void Win32Platform::SetWindowTop(float twips) {
    window_.SetTop(twips);
}

void Win32Platform::SetWindowWidth(float twips) {
    window_.SetWidth(twips);
}

void Win32Platform::SetWindowHeight(float twips) {
    window_.SetHeight(twips);
}

void Win32Platform::SetWindowBackColor(std::uint32_t rgb) {
    window_.SetBackColor(rgb);
}

void Win32Platform::SetWindowFontSize(float points) {
    window_.SetFontSize(points);
}

float Win32Platform::WindowFontSize() {
    return window_.FontSize();
}

void Win32Platform::SetWindowOnTop(bool onTop) {
    window_.SetOnTop(onTop);
}

void Win32Platform::BringWindowForward() {
    window_.BringForward();
}

void Win32Platform::CreateButton(int index) {
    window_.Buttons().Create(index);
}

void Win32Platform::UnloadButton(int index) {
    window_.UnloadButton(index);
}

void Win32Platform::SetButtonLeft(int index, float twips) {
    window_.Buttons().SetLeft(index, twips);
}

void Win32Platform::SetButtonTop(int index, float twips) {
    window_.Buttons().SetTop(index, twips);
}

void Win32Platform::SetButtonWidth(int index, float twips) {
    window_.Buttons().SetWidth(index, twips);
}

void Win32Platform::SetButtonHeight(int index, float twips) {
    window_.Buttons().SetHeight(index, twips);
}

void Win32Platform::SetButtonCaption(int index, const std::string& caption) {
    window_.Buttons().SetCaption(index, caption);
}

void Win32Platform::SetButtonVisible(int index, bool visible) {
    window_.Buttons().SetVisible(index, visible);
}

void Win32Platform::SetButtonEnabled(int index, bool enabled) {
    window_.Buttons().SetEnabled(index, enabled);
}

void Win32Platform::SetButtonFontName(int index, const std::string& name) {
    window_.Buttons().SetFontName(index, name);
}

void Win32Platform::SetButtonFontSize(int index, float points) {
    window_.Buttons().SetFontSize(index, points);
}

void Win32Platform::SetButtonFocus(int index) {
    window_.FocusButton(index);
}

void Win32Platform::SetButtonProgram(int index, const std::string& commandLine, ButtonIcon icon) {
    window_.SetButtonProgram(index, commandLine, icon);
}

bool Win32Platform::AboutLoaded() {
    return about_.Exists();
}

void Win32Platform::LoadAbout() {
    about_.Create(window_.Handle());
}

void Win32Platform::ShowAbout() {
    window_.BeforeOutsideWindow();
    about_.Show();
}

void Win32Platform::PrintOnAbout(const std::string& line) {
    about_.Print(line);
}

void Win32Platform::UnloadAbout() {
    about_.Destroy();
}

void Win32Platform::WatchFile(const std::string& path) {
    window_.WatchFile(path);
}

bool Win32Platform::RegisterSummonKey(const std::optional<KeyCombination>& key) {
    return window_.RegisterSummonKey(key);
}

} // namespace vontaro::win32
