#include "app/FrmVontaro.h"
#include "database/ItemReader.h"
#include "database/ItemStore.h"
#include "database/Warning.h"
#include "platform/Failure.h"
#include "platform/System.h"

#include <optional>
#include <string>

namespace vontaro {
namespace {

// Slots 1 to 100 of the locator file's store; slot 0 is never written. Items past the
// store are not kept: the marker search ends at slot 100 anyway, and a marker in slot 100
// has no directory item within the store, so it names the empty directory.
constexpr int kLocatorSlots = 100;

// Windows allows no character below a blank in a path. A NUL would be worse than refused: the
// directory would pass, but every path built on it would end at the NUL on its way to Windows.
bool HoldsControlCharacter(const std::string& path) {
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return true;
        }
    }
    return false;
}

// The locator file in directory, if one is stored there under exactly its name.
std::optional<std::string> LocatorIn(System& system, const std::string& directory) {
    std::string path = directory + "\\Vontaro.ini";
    if (system.FindFile(path) != "Vontaro.ini") {
        return std::nullopt;
    }
    return path;
}

// The Windows directory's locator file serves every user of the machine and always wins; a
// user who cannot write there has one of their own in their application-data directory.
std::optional<std::string> FindLocator(System& system, const std::string& winDir) {
    if (auto machine = LocatorIn(system, winDir)) {
        return machine;
    }
    const std::string applicationData = system.UserApplicationDataDirectory();
    if (applicationData.empty()) {
        return std::nullopt;
    }
    return LocatorIn(system, applicationData + "\\Vontaro");
}

} // namespace

void FrmVontaro::ReadIni() {
    const std::optional<std::string> found = FindLocator(system_, WinDir);
    if (!found) {
        ShowWarning(system_, "Missing Vontaro.ini in " + WinDir);
        EndProgram();
    }
    const std::string& path = *found;

    ItemStore<std::string> store(kLocatorSlots + 1, "Vontaro.ini");
    ItemReader reader;
    reader.Open(system_, path);
    for (int k = 1; !reader.AtEnd() && k <= kLocatorSlots; ++k) {
        store.Set(k, reader.ReadText());
    }
    reader.Close();

    for (int k = 1; k <= kLocatorSlots; ++k) {
        if (store(k) == "[Path]") {
            ProgramPath = store(k + 1);
            ChangeDirPath();
            return;
        }
    }
}

void FrmVontaro::ChangeDirPath() {
    try {
        if (HoldsControlCharacter(ProgramPath)) {
            throw Failure("The program directory " + ProgramPath + " holds a control character.");
        }
        system_.ChangeDrive(ProgramPath.substr(0, 1));
        system_.ChangeDirectory(ProgramPath);
        CurrentPath = system_.CurrentDirectory();
    } catch (const Failure&) {
        ShowWarning(system_, "Error Invalid Path!", NewLine, "Verify the Vontaro.ini !");
        EndProgram();
    }
}

} // namespace vontaro
