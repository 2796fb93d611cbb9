#include "app/FrmVontaro.h"
#include "app/PaperForm.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/Quoted.h"
#include "platform/System.h"

#include <memory>
#include <string>
#include <utility>

namespace vontaro {

void FrmVontaro::DatabaseChanged() {
    // A change told after the watch was turned off.
    if (!settings.Reload) {
        return;
    }
    // The file was deleted or renamed, perhaps on its way to being saved anew: the start-up's
    // warning would blame the locator file, which is fine. The watch goes on.
    const std::string database = CurrentPath + "\\" + DatabaseName;
    if (system_.FindFile(database) != DatabaseName) {
        ShowWarning(system_, Quoted(database) + " is gone!", NewLine,
                    "The panel stays as it is, and follows the file again when it returns.");
        return;
    }
    // The start-up's own steps, on a panel that exists only on paper: whatever would end the
    // start-up ends the trial instead, and the panel that shows is not touched.
    PaperForm paper;
    const auto trial = std::unique_ptr<FrmVontaro>(
        new FrmVontaro({system_, screen_, paper, about_, desktop_}, Trial{}));
    trial->NewLine = NewLine;
    trial->WinDir = WinDir;
    trial->WindowsPlatform = WindowsPlatform;
    trial->DatabaseName = DatabaseName;
    trial->ProgramPath = ProgramPath;
    const std::int16_t page = panel_.State().CurrentPage;
    bool samePage = false;
    try {
        // The desktop may have changed since the start, a monitor come or gone.
        trial->GetScreenSize();
        trial->LoadDatabase();
        trial->PlaceWindow();
        trial->panel_.SetUp();
        if (page > 1 && page <= trial->panel_.PageCount()) {
            // A page that the file still has may still fail to show: page 1 then.
            try {
                trial->panel_.JumpPage(page);
                samePage = true;
            } catch (const Failure&) {
            }
        }
    } catch (const TrialEnded&) {
        return;
    } catch (const Failure& failure) {
        system_.ReportFailure(failure.what());
        return;
    }

    // The same steps again on the real panel, with what the trial read: they go through as
    // they did there.
    const bool keepPosition = trial->settings.WindowPosX == settings.WindowPosX &&
                              trial->settings.WindowPosY == settings.WindowPosY;
    panel_.TakeDown();
    settings = std::move(trial->settings);
    buttonTable = std::move(trial->buttonTable);
    CurrentPath = trial->CurrentPath;
    ScreenWidthPixels = trial->ScreenWidthPixels;
    ScreenHeightPixels = trial->ScreenHeightPixels;
    panel_.ApplyFonts();
    panel_.SetUp(keepPosition);
    if (samePage) {
        panel_.JumpPage(page);
    }
    ApplyDesktopSettings();
}

} // namespace vontaro
