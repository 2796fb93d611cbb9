#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vontaro::check {

// The drives that the command lines of a database name, as far as the checker can see them.
// Paths are full Windows paths such as C:\TOOLS\EDIT.EXE.
class HostDrives {
public:
    virtual ~HostDrives() = default;

    // Whether the drive exists; nullopt when the checker cannot tell, and then nothing on it is
    // taken as missing.
    virtual std::optional<bool> DriveExists(char letter) const = 0;
    // Asked only for drives that exist.
    virtual bool DirectoryExists(const std::string& path) const = 0;
    virtual bool FileExists(const std::string& path) const = 0;
};

// Drive letters mapped to directories of this machine (--drive C=DIR), names matched without
// regard to case, as Windows does. Drives not mapped are asked of the fallback, when there is
// one (the real drives on Windows), and are unknown otherwise.
class MappedDrives final : public HostDrives {
public:
    explicit MappedDrives(const HostDrives* fallback = nullptr) : fallback_(fallback) {}

    // Maps the letter (either case) to the directory.
    void Map(char letter, std::filesystem::path directory);
    // The Windows path of a file of this machine that lies on a mapped drive.
    std::optional<std::string> WindowsPath(const std::filesystem::path& file) const;

    std::optional<bool> DriveExists(char letter) const override;
    bool DirectoryExists(const std::string& path) const override;
    bool FileExists(const std::string& path) const override;

private:
    // The existing entry of this machine that path names, or nothing.
    std::optional<std::filesystem::path> Find(const std::string& path) const;

    std::map<char, std::filesystem::path> drives_;
    const HostDrives* fallback_;
};

} // namespace vontaro::check
