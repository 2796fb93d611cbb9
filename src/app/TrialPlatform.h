#pragma once

#include "platform/FormDesign.h"
#include "platform/Platform.h"

#include <array>
#include <optional>
#include <string>

namespace vontaro {

// What TrialPlatform::EndProgram throws: the start-up would have ended there. Not derived
// from std::exception, so that no failure handler on the way catches it.
struct TrialEnded {};

// The real platform's environment, files, directories, screen and boxes, with a main window and
// buttons that only exist on paper. The start-up's loader and panel set-up run on it to find out
// whether a database would end the start-up, while the panel that shows stays as it is: a
// warning shows as it would at start-up, a failure is thrown as it would be, and EndProgram
// throws TrialEnded. Naming a button that does not exist fails as on any platform. Nothing is
// started or opened: WinExec starts no program and OpenDocument opens nothing, and both say so.
class TrialPlatform final : public Platform {
public:
    explicit TrialPlatform(Platform& real) : real_(real) { elements_[0] = true; }

    std::string WindowsDirectory() override { return real_.WindowsDirectory(); }
    std::string UserApplicationDataDirectory() override {
        return real_.UserApplicationDataDirectory();
    }
    std::uint32_t WindowsPlatformId() override { return real_.WindowsPlatformId(); }
    bool WinExec(const std::string&, const std::string&, int) override { return false; }
    bool OpenDocument(const std::string&) override { return false; }

    std::string CommandArguments() override { return real_.CommandArguments(); }
    std::string FindFile(const std::string& path) override { return real_.FindFile(path); }
    void ChangeDrive(const std::string& drive) override { real_.ChangeDrive(drive); }
    void ChangeDirectory(const std::string& path) override { real_.ChangeDirectory(path); }
    std::string CurrentDirectory() override { return real_.CurrentDirectory(); }
    PathKind KindOfPath(const std::string& path) override { return real_.KindOfPath(path); }
    std::string ReadTextFile(const std::string& path) override { return real_.ReadTextFile(path); }
    std::string TextFromUtf8(const std::string& utf8) override { return real_.TextFromUtf8(utf8); }
    std::string TextFromLegacyCodePage(const std::string& bytes) override {
        return real_.TextFromLegacyCodePage(bytes);
    }
    [[noreturn]] void EndProgram() override { throw TrialEnded{}; }

    void MessageBox(const std::string& text, int style,
                    const std::optional<std::string>& title) override {
        real_.MessageBox(text, style, title);
    }
    void ReportFailure(const std::string& text) override { real_.ReportFailure(text); }

    double ScreenWidthTwips() override { return real_.ScreenWidthTwips(); }
    double ScreenHeightTwips() override { return real_.ScreenHeightTwips(); }
    double TwipsPerPixelX() override { return real_.TwipsPerPixelX(); }
    double TwipsPerPixelY() override { return real_.TwipsPerPixelY(); }

    void SetWindowLeft(float) override {}
    void SetWindowTop(float) override {}
    void SetWindowWidth(float) override {}
    void SetWindowHeight(float) override {}
    void SetWindowBackColor(std::uint32_t) override {}
    // The size asked for: what the real window would make of it cannot fail.
    void SetWindowFontSize(float points) override { windowFontSize_ = points; }
    float WindowFontSize() override { return windowFontSize_; }
    void SetWindowOnTop(bool) override {}
    void BringWindowForward() override {}

    void CreateButton(int index) override;
    void UnloadButton(int index) override;
    void SetButtonLeft(int index, float) override { Require(index); }
    void SetButtonTop(int index, float) override { Require(index); }
    void SetButtonWidth(int index, float) override { Require(index); }
    void SetButtonHeight(int index, float) override { Require(index); }
    void SetButtonCaption(int index, const std::string&) override { Require(index); }
    void SetButtonVisible(int index, bool) override { Require(index); }
    void SetButtonEnabled(int index, bool) override { Require(index); }
    void SetButtonFontName(int index, const std::string&) override { Require(index); }
    void SetButtonFontSize(int index, float) override { Require(index); }
    void SetButtonFocus(int index) override { Require(index); }
    void SetButtonProgram(int index, const std::string&, ButtonIcon) override { Require(index); }

    bool AboutLoaded() override { return false; }
    void LoadAbout() override {}
    void ShowAbout() override {}
    void PrintOnAbout(const std::string&) override {}
    void UnloadAbout() override {}

    void WatchFile(const std::string&) override {}
    bool RegisterSummonKey(const std::optional<KeyCombination>&) override { return true; }

private:
    void Require(int index) const;

    Platform& real_;
    std::array<bool, design::kLastButtonIndex + 1> elements_{};
    float windowFontSize_ = design::kFontPoints;
};

} // namespace vontaro
