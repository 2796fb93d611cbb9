#pragma once

#include <algorithm>
#include <string>

namespace vontaro::bench {

inline constexpr int kHeadItems = 16;

// A database of about `items` items: the settings (ten pages of 100 buttons), then up to 1000
// entries of a tag and a command line, and, to reach the item count, comment items (about 28
// bytes an item). 216 items give 100 entries, 2016 give 1000.
inline std::string GeneratedDatabase(int items) {
    std::string content = "[WINDOWPOSX],0\r\n[WINDOWPOSY],0\r\n[BUTTONVERTICAL],20\r\n"
                          "[BUTTONHORIZONTAL],5\r\n[NUMBEROFPAGE],10\r\n[BUTTONWIDTH],100\r\n"
                          "[BUTTONHEIGHT],25\r\n[BUTTONPOSX],8\r\n";
    const int entries = std::min(1000, (items - kHeadItems) / 2);
    int left = items - kHeadItems;
    for (int e = 1; e <= entries; ++e) {
        const int perEntry = left / (entries - e + 1);
        left -= perEntry;
        content += "[B]Program " + std::to_string(e) + ",C:\\PROGRAMS\\P" + std::to_string(e) +
                   "\\P.EXE /option";
        for (int c = 2; c < perEntry; ++c) {
            content += ",;note " + std::to_string(c) + " on this one";
        }
        content += "\r\n";
    }
    return content;
}

// A database of `entries` entries, one a line, each a tag and a command line, after the same
// settings. Past 1000 entries it is one that Vontaro refuses (more than 10000 items past 4992),
// and the checker says so at the first item it cannot take.
inline std::string GeneratedEntries(int entries) {
    std::string content = GeneratedDatabase(kHeadItems);
    for (int e = 1; e <= entries; ++e) {
        content += "[B]Program " + std::to_string(e) + ",C:\\PROGRAMS\\P" + std::to_string(e) +
                   "\\P.EXE /option\r\n";
    }
    return content;
}

} // namespace vontaro::bench
