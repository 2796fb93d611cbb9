#pragma once

#include "win32/system/Files.h"

#include <map>
#include <optional>
#include <string>

namespace vontaro::win32 {

// The version of each file as the program last read it. The file watch compares against what
// was read, not against the file as it is when the watch begins: a save made between the two,
// while a start-up warning is open say, is a change still to be read. Kept on the window's
// thread.
class ReadVersions {
public:
    void Note(const std::string& path, const FileVersion& version) {
        read_.insert_or_assign(Key(path), version);
    }
    std::optional<FileVersion> Of(const std::string& path) const {
        const auto found = read_.find(Key(path));
        return found == read_.end() ? std::nullopt : std::optional(found->second);
    }

private:
    // One file by any of its spellings: either separator, doubled or not, any case.
    static std::string Key(const std::string& path);

    std::map<std::string, FileVersion> read_;
};

} // namespace vontaro::win32
