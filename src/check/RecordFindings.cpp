/*
 * Turns the loader's record of a database file into findings that say which mistake stands where
 * and how to mend it. A reader first tells the irregularities, then, for a complete record, looks
 * for a comment whose comma ended the settings block, walks the items in file order and closes
 * with the settings block as a whole. Early steps leave state for later ones, so that a mistake
 * already told is not told again by its consequences. MeantAsKeyword uses the same spelling tests
 * to trace a keyword named in a text back to the item that was meant as it.
 */
#include "check/RecordFindings.h"

#include "check/LookAlikes.h"
#include "check/Places.h"
#include "database/Tag.h"
#include "platform/Quoted.h"
#include "platform/UpperCase.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontaro::check {
namespace {

// "[WORD]": a bracketed word, as the keywords are written.
bool LooksLikeKeyword(std::string_view text) {
    // Three characters are the least, so at least one letter stands between the brackets. "[B]"
    // passes as well, "[P2]" does not because of its digit.
    return text.size() >= 3 && text.front() == '[' && text.back() == ']' &&
           std::all_of(text.begin() + 1, text.end() - 1,
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The number of single-character edits that turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Keeps one row of the table: after round i, row[j] is the distance from the first i
    // characters of a to the first j of b. From "AB" to "AC" the row goes 0 1 2, then 1 0 1, then
    // 2 1 1, and the last number, 1, is the answer.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before it is overwritten: in the next column it is the
            // diagonal, the distance without the last character of either text.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Every keyword that the loader acts on, in the settings block's order.
const std::vector<std::string_view>& Keywords() {
    // Built once, at the first call. The order matters to the callers: the first match wins in the
    // searches, and the earlier keyword wins a tie in NearestKeyword.
    static const std::vector<std::string_view> keywords = [] {
        std::vector<std::string_view> all;
        for (const SettingKeyword& row : kSettingsBlock) {
            all.push_back(row.keyword);
        }
        return all;
    }();
    return keywords;
}

// The best match and how far off it is. The distance is counted after upper-casing, so 0 means the
// same word but for its case.
struct Nearest {
    std::string_view keyword;
    std::size_t distance = 0;
};

Nearest NearestKeyword(std::string_view text) {
    const std::string upper = UpperCase(std::string(text));
    // Starts from the first keyword, so the settings table must not be empty. The strict
    // comparison below lets a later keyword replace it only when it is closer.
    Nearest nearest{Keywords().front(), EditDistance(upper, Keywords().front())};
    for (const std::string_view keyword : Keywords()) {
        const std::size_t distance = EditDistance(upper, keyword);
        if (distance < nearest.distance) {
            nearest = {keyword, distance};
        }
    }
    return nearest;
}

// The keyword that the text begins with, in any case, when more follows it.
std::optional<std::string_view> KeywordAhead(std::string_view text) {
    const std::string upper = UpperCase(std::string(text));
    for (const std::string_view keyword : Keywords()) {
        // The keyword is compared with its closing bracket, so a short keyword cannot match the
        // beginning of a longer one. "[WINDOWPOSY]100" matches; "[WINDOWPOSY]" alone does not,
        // since nothing follows it.
        if (upper.size() > keyword.size() && upper.starts_with(keyword)) {
            return keyword;
        }
    }
    return std::nullopt;
}

// The keyword that the text is, in any case, but for its missing "]".
std::optional<std::string_view> UnclosedKeyword(std::string_view text) {
    // A text with a "]" anywhere is closed already and is left to the other tests.
    if (!text.starts_with('[') || text.find(']') != std::string_view::npos) {
        return std::nullopt;
    }
    // The whole text must be the keyword: "[windowposy" becomes "[WINDOWPOSY]" and matches, while
    // "[WINDOWPOSY 5" becomes "[WINDOWPOSY 5]" and does not.
    const std::string closed = UpperCase(std::string(text)) + "]";
    for (const std::string_view keyword : Keywords()) {
        if (keyword == closed) {
            return keyword;
        }
    }
    return std::nullopt;
}

std::string Trimmed(std::string_view text) {
    // Text that is empty or all blanks has no first character to keep, and substr would throw on
    // npos, hence the case of its own. For " 2 " first and last are both 1, which gives one
    // character, "2".
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos
               ? std::string()
               : std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A drive letter, a colon and at least one character more, as in "C:\X". A bare program name such
// as NOTEPAD.EXE does not count, so a skipped item of that kind is not reported as a lost command.
bool LooksLikeCommand(std::string_view text) {
    return text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) != 0 &&
           text[1] == ':';
}

// Holds references to the record, the irregularities and the table, which must outlive it. Read
// moves the findings out, so a reader is good for one call.
class RecordReader {
public:
    RecordReader(const DatabaseRecord& record,
                 const std::vector<RecordedIrregularity>& irregularities, const ButtonTable& table,
                 int screenWidth, int screenHeight)
        : record_(record), irregularities_(irregularities), table_(table),
          screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    std::vector<Finding> Read() {
        // Told even when the record is incomplete; the other steps need all the items.
        Irregularities();
        if (record_.complete) {
            // Must run before the items are walked: it sets commentEndsBlock_, by which EntryItems
            // knows what has been told already.
            BlockEndedInComment();
            // Every look-alike character lies beyond ASCII: most files have none to look for.
            const std::string_view text = record_.Text();
            const bool ascii = std::none_of(text.begin(), text.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            });
            for (std::size_t k = 0; k < record_.items.size(); ++k) {
                if (!ascii) {
                    LookAlikes(k);
                }
                Item(k);
            }
            // Must come after the walk, which finds the first entry-like item among the settings.
            Block();
        }
        return std::move(findings_);
    }

private:
    // A finding is a warning unless the caller says otherwise; LookAlikes does so where a press of
    // the button would fail.
    void Add(SourcePosition at, std::string code, std::string message,
             Severity severity = Severity::Warning) {
        findings_.push_back({at, severity, std::move(code), std::move(message)});
    }
    // Gives null past the end, so that EntryItems can look one or two items ahead without testing
    // the size first.
    const RecordedItem* ItemAt(std::size_t k) const {
        return k < record_.items.size() ? &record_.items[k] : nullptr;
    }
    // The first item of its line: the item before it starts on an earlier line.
    bool StartsLine(std::size_t k) const {
        // Relies on the items being in file order. Lines are compared by where an item starts, not
        // by where it ends.
        return k == 0 || record_.items[k - 1].at.line < record_.items[k].at.line;
    }
    int BlockEndLine() const { return SettingsEnd(record_).line; }

    void Irregularities();
    void BlockEndedInComment();
    void LookAlikes(std::size_t k);
    bool SplitComment(std::size_t k) const;
    std::string Fate(std::size_t k, std::string_view meant) const;
    bool Harmless(std::size_t k, std::string_view meant) const;
    void Item(std::size_t k);
    void SettingsItem(const RecordedItem& item);
    void NoTag(std::size_t k);
    void EntryItems(std::size_t k);
    void Block();

    const DatabaseRecord& record_;
    const std::vector<RecordedIrregularity>& irregularities_;
    const ButtonTable& table_;
    int screenWidth_;
    int screenHeight_;
    std::vector<Finding> findings_;
    std::optional<std::size_t> swallowed_; // the first entry-like item of the settings block
    bool commentEndsBlock_ = false;        // the tail of a comment cut by its comma ended it
    // Lines count from 1, so 0 stands for none yet.
    int lookAlikeLine_ = 0;                // the last line with a look-alike reported
};

// Where the character at offset of an item's text stands: its line when no line end comes
// before it in the item, else the item's own start.
SourcePosition Within(const RecordedItem& item, std::size_t offset) {
    // The offset counts bytes, the column characters. For a quoted item at column 5 whose text
    // begins with a two-byte letter and an "a", offset 3 gives 2 characters, and with 1 for the
    // opening quote the column is 8. The offset must be the start of a character.
    const std::string_view before = item.text.substr(0, offset);
    if (before.find_first_of("\r\n") != std::string_view::npos) {
        return item.at;
    }
    int characters = 0;
    for (std::size_t at = 0; at < before.size(); at += CharacterAt(before, at).size()) {
        ++characters;
    }
    return {item.at.line, item.at.column + (item.quoted ? 1 : 0) + characters};
}

void RecordReader::Irregularities() {
    using Kind = ItemReader::Irregularity::Kind;
    for (const RecordedIrregularity& noted : irregularities_) {
        // Items are numbered from 1 here, with anything lower meaning no item, so the number is
        // tested before 1 is taken off to make the index.
        const RecordedItem* item =
            noted.item >= 1 ? ItemAt(static_cast<std::size_t>(noted.item) - 1) : nullptr;
        if (noted.kind == Kind::StrayByte) {
            Add(noted.at, "ansi-in-utf8",
                "this line holds " + Quoted(noted.text) +
                    " as an 8-bit editor writes it, where the rest of the file is UTF-8: so "
                    "Vontaro reads the whole file as ANSI, and every character beyond ASCII "
                    "elsewhere shows garbled (UTF-8's \"\xC3\xA9\" as \"\xC3\x83\xC2\xA9\"): type "
                    "this "
                    "character again and save the file as UTF-8");
        } else if (noted.kind == Kind::UnclosedQuote) {
            Add(noted.at, "unclosed-quote",
                "this double quote is never closed, so the rest of the file is one item and "
                "makes no further setting or button: end the item with a second double quote");
        } else if (item != nullptr) {
            // What is lost depends on the role: a command line still starts, without the dropped
            // text, while another item merely ends early.
            const bool command = item->role == ItemRole::Command;
            // An item holds no double quote: what follows joins it without its own quotes.
            std::string kept = std::string(item->text) + " " + noted.text;
            // Offers the text as one item: C:\P.EXE followed by /x "a b" becomes "C:\P.EXE /x a
            // b".
            std::erase(kept, '"');
            // Text that holds its own quotes is shown as it stands.
            const std::string dropped =
                noted.text.find('"') == std::string::npos ? Quoted(noted.text) : noted.text;
            Add(noted.at, "text-after-quote",
                dropped + " after the closing quote is dropped, so " +
                    (command ? "a press starts " + Quoted(item->text) + " without it"
                             : "the item is " + Quoted(item->text) + " alone") +
                    ": to keep it, make both one item in one pair of double quotes, " +
                    Quoted(kept));
        }
    }
}

// A comment that holds a comma ends at it: the item after it on its line is its tail.
bool RecordReader::SplitComment(std::size_t k) const {
    // The first item has nothing before it, and the index below would wrap around.
    if (k == 0) {
        return false;
    }
    const RecordedItem& before = record_.items[k - 1];
    const RecordedItem& item = record_.items[k];
    // ";Games, old" gives the items ";Games" and "old", and the answer is yes for "old". In ";a,
    // b, c" it is yes for "b" only, since "b" does not begin with a semicolon. A quoted comment
    // keeps its commas and so has no tail.
    return before.at.line == item.at.line && !before.quoted && before.text.starts_with(";");
}

// The tail of a comment that ends the settings block makes every keyword below it an entry:
// one mistake, told once where it is.
void RecordReader::BlockEndedInComment() {
    // blockEnd numbers the item that ended the block from 1, and less than 1 means that none did.
    // That is tested first, because the subtraction in an unsigned type would wrap around.
    if (record_.blockEnd < 1 || !SplitComment(static_cast<std::size_t>(record_.blockEnd) - 1)) {
        return;
    }
    commentEndsBlock_ = true;
    const std::size_t end = static_cast<std::size_t>(record_.blockEnd) - 1;
    const RecordedItem& tail = record_.items[end];
    int keywords = 0;
    for (std::size_t k = end + 1; k < record_.items.size(); ++k) {
        // Upper-cased before the test, so that keywords in small letters are counted too: they
        // make buttons just the same.
        if (record_.items[k].role == ItemRole::Tag &&
            IsSettingKeyword(UpperCase(table_(record_.items[k].entry).Tag))) {
            ++keywords;
        }
    }
    // The comma that split the comment belongs to neither item, so it is put back here. The item
    // before the tail exists, because SplitComment denies the first item.
    const std::string comment =
        std::string(record_.items[end - 1].text) + ", " + std::string(tail.text);
    Add(tail.at, "comment-comma",
        "the comma in the comment " + Quoted(comment) + " ends it, and " + Quoted(tail.text) +
            " after it is read as the first button, so the settings block ends here" +
            (keywords > 0 ? " and the " + std::to_string(keywords) +
                                (keywords == 1 ? " keyword below it makes a button"
                                               : " keywords below it make buttons") +
                                " instead of settings"
                          : std::string()) +
            ": write the comment without the comma, or in double quotes, " + Quoted(comment));
}

// What the loader made of an item, in words, for a finding about a character that does not
// belong there; what stands behind that character tells what the item was meant to be.
std::string RecordReader::Fate(std::size_t k, std::string_view meant) const {
    const RecordedItem& item = record_.items[k];
    switch (item.role) {
    case ItemRole::Tag:
        return "its caption shows it";
    case ItemRole::Command:
        // A tag and its command may stand on two lines, so a line whose own tag is spoiled by the
        // character can be taken for the command of the tag above it.
        return StartsLine(k) ? "the line makes no button of its own: it becomes the command line "
                               "of the entry before it, and the buttons after it each move up a "
                               "place"
                             : "a press hands it to Windows as part of the command line";
    case ItemRole::Keyword:
    case ItemRole::Value:
        return "the setting is read with it";
    case ItemRole::Ignored:
        // Judged by the text behind the character: a keyword there means a lost setting, a "]"
        // means a lost entry, and anything else is an ordinary word of the settings.
        return IsSettingKeyword(meant)
                   ? std::string(meant) + " is no keyword to Vontaro, and it and its value are "
                                          "ignored"
               : meant.find(']') != std::string_view::npos
                   ? "the line is taken for part of the settings and makes no button"
                   : "the item is ignored as part of the settings";
    case ItemRole::Comment:
        return "the item is a comment";
    case ItemRole::Skipped:
        // Skipped items leave the switch for the return below, which also gives the function a
        // result for a role not listed.
        break;
    }
    return StartsLine(k) ? "the line begins with no tag and makes no button, and the buttons "
                           "after it each move up a place"
                         : "the item is skipped";
}

// Whether a character that does not belong in an item changes nothing: in a comment, in a word
// of the settings that is neither a keyword nor tag-like, in an item skipped between entries
// that is no tag. What stands behind the character tells what the item was meant to be.
bool RecordReader::Harmless(std::size_t k, std::string_view meant) const {
    switch (record_.items[k].role) {
    case ItemRole::Comment:
        return true;
    case ItemRole::Ignored:
        // Without a keyword or a "]" behind the character, the item would have been ignored even
        // if the character were not there.
        return !IsSettingKeyword(meant) && meant.find(']') == std::string_view::npos;
    case ItemRole::Skipped:
        // Only an item that begins its line could have begun an entry, and only with a "[" behind
        // the character.
        return !StartsLine(k) || !meant.starts_with('[');
    default:
        // Tags, commands, keywords and values are used by the loader, so a strange character in
        // them has an effect.
        return false;
    }
}

// Characters that look like what the syntax knows and are not: typographic quotes, pasted from
// a web page or a word processor, and the byte-order mark that a file joined to the end of
// another brings along. Each is told once a line.
void RecordReader::LookAlikes(std::size_t k) {
    const RecordedItem& item = record_.items[k];
    // The line is remembered only when something is reported, so a harmless character does not
    // hide a harmful one further along. The tests below run in the order mark, no-break space,
    // quote, and the first to report ends the search in this item.
    if (item.at.line == lookAlikeLine_) {
        return;
    }
    if (const std::size_t mark = item.text.find(kByteOrderMark);
        mark != std::string_view::npos &&
        !Harmless(k, item.text.substr(mark + kByteOrderMark.size()))) {
        lookAlikeLine_ = item.at.line;
        // Empty when the mark is the last thing in the item; there is then no character to put the
        // cursor before, and the message points to the item's end instead.
        const std::string_view next = CharacterAt(item.text, mark + kByteOrderMark.size());
        Add(Within(item, mark), "byte-order-mark",
            "an invisible byte-order mark stands here, where a file begins, as when two files "
            "were joined: Vontaro reads it as a character of the item, so " +
                Fate(k, item.text.substr(mark + kByteOrderMark.size())) + ": delete it" +
                (next.empty() ? std::string(", at the end of the item")
                              : " by putting the cursor just before " + Quoted(next) +
                                    " and pressing Backspace once (nothing seems to change)"));
        return;
    }
    // Without a leading no-break space the whole length is cut off and rest is empty. A single
    // test of rest thus covers both an item that does not begin with the space and one that holds
    // nothing else.
    if (const std::string_view rest = item.text.substr(
            item.text.starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : item.text.size());
        !rest.empty() && !Harmless(k, rest)) {
        lookAlikeLine_ = item.at.line;
        // Only the command of a tag that makes a real button is started by a press, so only there
        // is the character an error and not a warning.
        const bool drive = item.role == ItemRole::Command &&
                           ClassifyTag(table_(item.entry).Tag) == TagKind::Button;
        Add(Within(item, 0), "no-break-space",
            "the item begins with a no-break space, which looks like a blank but is not skipped "
            "as a blank is: Vontaro reads it as a character of the item, so " +
                (drive ? std::string("a press takes it for the drive letter and fails")
                       : Fate(k, rest)) +
                ": delete it, and type an ordinary blank where one is wanted",
            drive ? Severity::Error : Severity::Warning);
        return;
    }
    // A typographic quote does harm where a straight one would hold the item together: at its
    // start, at the start of a caption that a comma then cut, and in a command line, where
    // Windows splits the program's arguments at the blanks between them.
    std::optional<std::size_t> quote = TypographicQuote(item.text);
    if (!quote) {
        return;
    }
    if (item.role == ItemRole::Tag && *quote != 0) {
        // A quote further on in a tag item matters only if it opens the caption and no second one
        // follows. [B]“Notes, daily” leaves the caption “Notes, which the comma cut; [B]“Notes”
        // has both its quotes and is left alone.
        const std::string& caption = table_(item.entry).Caption;
        const std::optional<std::size_t> opening = TypographicQuote(caption);
        const bool cut =
            opening == std::size_t{0} &&
            !TypographicQuote(std::string_view(caption).substr(CharacterAt(caption, 0).size()));
        if (!cut) {
            return;
        }
        // The caption is the end of the item's text, so the difference in length is where it
        // begins. For [B]“Notes that is 11 bytes less 8, or 3, just behind the tag.
        quote = item.text.size() - caption.size();
    } else if ((*quote != 0 && item.role != ItemRole::Command) ||
               Harmless(k, item.text.substr(*quote + CharacterAt(item.text, *quote).size()))) {
        // Inside any item but a command line such a quote is plain text, as an apostrophe would
        // be, and in a harmless item it changes nothing even at the start.
        return;
    }
    lookAlikeLine_ = item.at.line;
    const bool button =
        item.role == ItemRole::Command && ClassifyTag(table_(item.entry).Tag) == TagKind::Button;
    // At the very start of a button's command the quote stands where the drive letter is looked
    // for, which makes the press fail. Further on, the program still starts but gets its arguments
    // split differently.
    const bool drive = button && *quote == 0;
    const std::string fate =
        drive    ? "a press takes it for the drive letter and fails"
        : button ? "the program receives it as a character, and a blank inside splits its "
                   "argument in two"
        : item.role == ItemRole::Tag
            ? "the caption shows it, and the comma inside ended the "
              "caption there"
            : Fate(k, item.text.substr(*quote + CharacterAt(item.text, *quote).size())) +
                  ", and a comma inside ends the item there";
    Add(Within(item, *quote), "typographic-quote",
        Quoted(CharacterAt(item.text, *quote)) +
            " is a typographic quote, which Vontaro reads as an ordinary character, not as the "
            "double quote that holds an item together, so " +
            fate + ": type straight double quotes, \"...\"",
        drive ? Severity::Error : Severity::Warning);
}

void RecordReader::Item(std::size_t k) {
    const RecordedItem& item = record_.items[k];
    // Goes by the reason, not the role, and so stands before the switch, where settings values
    // have no case of their own.
    if (item.why == ItemReason::OffScreen) {
        // The item's link to its keyword counts from 1, with 0 for none. A missing keyword falls
        // back to the wording for the horizontal position.
        const RecordedItem* keyword = item.keyword > 0 ? ItemAt(item.keyword - 1) : nullptr;
        // Chooses the edge and the limit: on a 1024x768 screen the last position taken is 767
        // downwards and 1023 across.
        const bool down = keyword != nullptr && keyword->text == "[WINDOWPOSY]";
        Add(item.at, "off-screen",
            "the window position " + std::string(item.text) + " lies beyond the " +
                std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) +
                " screen; Vontaro warns \"Your Windows is beyond the current screen Size!\" and "
                "opens the window at the screen's " +
                (down ? "top" : "left") + " edge, as for 0: a position from 0 to " +
                std::to_string((down ? screenHeight_ : screenWidth_) - 1) + " is taken as written");
    }
    switch (item.role) {
    case ItemRole::Ignored:
        // Keeps the first item only, for Block to report once. Bracketed words and keywords with a
        // value attached are left out, because SettingsItem tells them as misspelt settings.
        if (!swallowed_ && item.why == ItemReason::TagInSettings && !LooksLikeKeyword(item.text) &&
            !KeywordAhead(item.text)) {
            swallowed_ = k;
        }
        SettingsItem(item);
        NoTag(k);
        break;
    case ItemRole::Tag:
        EntryItems(k);
        break;
    case ItemRole::Comment:
        // Only a command turned into a comment by its leading blank is told; other comments pass
        // in silence.
        if (item.why == ItemReason::Blank) {
            Add(item.at, "command-comment",
                "the command line " + Quoted(item.text) +
                    " begins with a blank and is read as a comment: its button starts nothing; "
                    "remove the blank");
        }
        break;
    case ItemRole::Skipped:
        // Only the item right after the tag is a command.
        if (k > 0 && record_.items[k - 1].role == ItemRole::Comment &&
            LooksLikeCommand(item.text)) {
            Add(item.at, "command-comment",
                "the command line " + Quoted(item.text) +
                    " follows a comment and is skipped: the command must come right after the "
                    "tag");
        }
        NoTag(k);
        break;
    case ItemRole::Command:
        // A command at the start of a line may be a mistyped entry: after an entry without a
        // command, "B]Name" on the next line becomes that entry's command.
        NoTag(k);
        break;
    default:
        break;
    }
}

// Runs from the most certain reading to the vaguest, and each match returns, so an item gets at
// most one finding from here.
void RecordReader::SettingsItem(const RecordedItem& item) {
    if (const auto keyword = KeywordAhead(item.text)) {
        const std::string value = Trimmed(std::string_view(item.text).substr(keyword->size()));
        Add(item.at, "keyword-with-value",
            Quoted(item.text) +
                " holds a keyword and its value in one item, so both are "
                "ignored: a comma belongs between them, " +
                std::string(*keyword) + "," + value);
        return;
    }
    if (const std::optional<std::string_view> keyword = UnclosedKeyword(item.text)) {
        Add(item.at, "keyword-unclosed",
            Quoted(item.text) +
                " lacks its \"]\", so it is no keyword, and it and its value are "
                "ignored: write " +
                std::string(*keyword));
        return;
    }
    // Ordinary words and correct keywords need no finding, and a correct keyword would have
    // distance 0 and be told as wrongly capitalised below.
    if (!LooksLikeKeyword(item.text) || IsSettingKeyword(item.text)) {
        return;
    }
    const Nearest nearest = NearestKeyword(item.text);
    // The exact spelling was ruled out above, so distance 0 after upper-casing leaves only the
    // case as the difference.
    if (nearest.distance == 0) {
        Add(item.at, "keyword-case",
            Quoted(item.text) +
                " is no keyword, so it and its value are ignored: keywords are written in "
                "capitals, " +
                std::string(nearest.keyword));
    } else if (nearest.distance <= 3) {
        // Up to three edits count as a slip: "[WINPOSY]" lacks three letters of "[WINDOWPOSY]" and
        // still gets a suggestion. MeantAsKeyword uses the same limit, and the two must agree.
        Add(item.at, "unknown-keyword",
            Quoted(item.text) + " is no keyword, so it and its value are ignored: " +
                std::string(nearest.keyword) + " is probably meant");
    } else {
        Add(item.at, "unknown-keyword",
            Quoted(item.text) +
                " is no keyword that Vontaro knows, so it and the item after it are ignored");
    }
}

// A line of the entry section whose first item is no tag: where an entry was expected, but
// nothing begins one. A line of its own that begins with ";" is a comment.
void RecordReader::NoTag(std::size_t k) {
    const RecordedItem& item = record_.items[k];
    // Leaves out what others tell: look-alike characters belong to LookAlikes and tags among the
    // settings to Block. A quoted item is taken as deliberate.
    if (!StartsLine(k) || item.text.empty() || item.text.starts_with(";") || item.quoted ||
        BeginsWithLookAlike(item.text) || item.why == ItemReason::TagInSettings) {
        return;
    }
    // A line break between a tag and its command is allowed, and the settings may hold any
    // words: only an item shaped like a mistyped tag, a "]" among its first characters, is
    // taken for a lost entry there.
    const std::size_t bracket = item.text.find(']');
    // "B]Name" has its bracket at 1 and "(QR]Name" at 3, so both look like tags; in "Notes [1]" it
    // stands at 8, too far along for one.
    const bool tagLike = bracket != std::string::npos && bracket <= 4;
    // A skipped item that begins a line is told whatever its shape, since nothing else accounts
    // for the line.
    if (item.role != ItemRole::Skipped && !tagLike) {
        return;
    }
    const std::string fate =
        item.role == ItemRole::Command
            ? "it becomes the command line of the entry before it and makes no button of its own"
        : item.role == ItemRole::Ignored
            ? "it is taken for part of the settings and makes no button"
            : "the line makes no button, and the buttons after it each move up a place";
    Add(item.at, "no-tag",
        Quoted(item.text) + " begins with no tag, so " + fate +
            ": an entry begins with its tag in brackets, such as [B]Name,C:\\DIR\\PROGRAM.EXE"
            "; a comment line begins with \";\"");
}

void RecordReader::EntryItems(std::size_t k) {
    const RecordedItem& tag = record_.items[k];
    // k counts from 0 and blockEnd from 1, hence the 1 added.
    if (commentEndsBlock_ && static_cast<int>(k) + 1 == record_.blockEnd) {
        return; // told with the comment
    }
    // The comment must begin its line, so that the tail is its own stray button. StartsLine may
    // take k - 1 because SplitComment is false for the first item.
    if (SplitComment(k) && StartsLine(k - 1) && static_cast<int>(k) + 1 != record_.blockEnd) {
        const std::string comment =
            std::string(record_.items[k - 1].text) + ", " + std::string(tag.text);
        Add(tag.at, "comment-comma",
            "the comma in the comment " + Quoted(comment) + " ends it, and " + Quoted(tag.text) +
                " after it makes a button of its own, so the buttons after it each move down a "
                "place: write the comment without the comma, or in double quotes, " +
                Quoted(comment));
        return;
    }
    const ButtonEntry& entry = table_(tag.entry);
    // When a comment's tail ended the block, the keywords below were counted in that one finding
    // and are not told singly.
    if (IsSettingKeyword(UpperCase(entry.Tag)) && record_.blockEnd > 0 && !commentEndsBlock_) {
        Add(tag.at, "keyword-in-entries",
            Quoted(tag.text) + " stands after the settings block, which ended at line " +
                std::to_string(BlockEndLine()) +
                "; it makes a button, not a setting: move it above that line");
    }
    // An empty place with neither caption nor command is as it should be; the message names
    // whichever of the two is there.
    if (ClassifyTag(entry.Tag) == TagKind::Empty &&
        (!entry.Caption.empty() || !entry.Command.empty())) {
        Add(tag.at, "empty-with-content",
            "\"[E]\" is an empty place: its " +
                std::string(entry.Caption.empty()   ? "command line is never started"
                            : entry.Command.empty() ? "caption is never shown"
                                                    : "caption and command line are never used") +
                "; a button that starts a program is [B]" + entry.Caption);
    }

    // "[B]Notes, daily,NOTEPAD.EXE": the caption's comma ends the tag item, its tail becomes
    // the command and the real command is skipped. Typographic quotes around the caption are
    // told as such.
    const RecordedItem* command = ItemAt(k + 1);
    // Null when the file ends sooner; the test below checks both pointers before it reads through
    // them.
    const RecordedItem* rest = ItemAt(k + 2);
    // The pattern needs three items on one line: an unquoted tag, its command and a skipped item
    // that holds text and is no comment. A line break, a closing comment or a trailing comma
    // therefore raises nothing.
    if (tag.quoted || command == nullptr || command->role != ItemRole::Command ||
        command->at.line != tag.at.line || rest == nullptr || rest->role != ItemRole::Skipped ||
        rest->at.line != tag.at.line || rest->text.empty() || rest->text.starts_with(";") ||
        TypographicQuote(entry.Caption) == std::size_t{0}) {
        return;
    }
    // [B]Notes,,NOTEPAD.EXE gives an empty command and skips NOTEPAD.EXE. The remedy is one comma
    // fewer, so it is told apart from a caption that holds a comma.
    if (command->text.empty()) {
        Add(command->at, "caption-comma",
            "the comma after the caption of " + Quoted(tag.text) +
                " is doubled, so the command line is the empty field between the two, and " +
                Quoted(rest->text) + " is skipped: delete one comma, " + std::string(tag.text) +
                "," + std::string(rest->text));
        return;
    }
    // Shows the repaired line: the quotes go around tag and caption together, as in "[B]Notes,
    // daily",NOTEPAD.EXE, because the tag item begins at the bracket.
    Add(command->at, "caption-comma",
        "the caption of " + Quoted(tag.text) + " ends at the comma before " +
            Quoted(command->text) + ", which becomes its command line, and " + Quoted(rest->text) +
            " is skipped: a caption that holds a comma is written in double quotes, " +
            Quoted(std::string(tag.text) + ", " + std::string(command->text)) + "," +
            std::string(rest->text));
}

void RecordReader::Block() {
    // With no items there is no place to point to but the start of the file.
    if (record_.items.empty()) {
        Add({1, 1}, "empty-file",
            "the file is empty, so Vontaro's window shows no buttons: a database gives its "
            "settings, then a line for each button, such as [B]Notepad,C:\\WINDOWS\\NOTEPAD.EXE");
        return;
    }
    const bool anyEntry =
        std::any_of(record_.items.begin(), record_.items.end(),
                    [](const RecordedItem& item) { return item.role == ItemRole::Tag; });
    // The branches go from the narrow case to the wide one and only one speaks. A block that never
    // ended leaves no entries either, so this must come before the test for no buttons, which
    // would hide the item that explains why.
    if (!record_.blockEnded && swallowed_) {
        const RecordedItem& first = record_.items[*swallowed_];
        Add(first.at, "no-entries",
            "Vontaro shows no buttons: it takes " + Quoted(first.text) +
                " and every line after it for settings, since the buttons begin only at the "
                "first tag with one or two characters between its brackets, such as [B], [QR] "
                "or [P2]: begin the entries with such a tag");
    } else if (!anyEntry) {
        Add(SettingsEnd(record_), "no-buttons",
            "the file holds no button entries, so Vontaro's window shows no buttons: after the "
            "settings comes a line for each button, such as [B]Notepad,C:\\WINDOWS\\NOTEPAD.EXE");
    } else if (swallowed_) {
        // Here the block did end at a later tag, so buttons exist but this one is lost; giving the
        // line where they begin lets the author compare the two tags.
        const RecordedItem& first = record_.items[*swallowed_];
        Add(first.at, "entry-in-settings",
            Quoted(first.text) +
                " is taken for part of the settings, not for a button: the "
                "buttons begin at line " +
                std::to_string(BlockEndLine()) +
                ", the first tag with one or two characters between its brackets, such as [B], "
                "[QR] or [P2]");
    }
}

} // namespace

// The screen size only words the off-screen message; whether a position lies outside was settled
// when the record was made.
std::vector<Finding> RecordFindings(const DatabaseRecord& record,
                                    const std::vector<RecordedIrregularity>& irregularities,
                                    const ButtonTable& table, int screenWidth, int screenHeight) {
    return RecordReader(record, irregularities, table, screenWidth, screenHeight).Read();
}

// Takes a text that names a keyword and looks for the ignored item that was a failed attempt at
// it. Returns nothing when the text names no keyword or no item fits, and otherwise the first
// fitting item in file order.
std::optional<MeantKeyword> MeantAsKeyword(const DatabaseRecord& record, std::string_view detail) {
    std::optional<std::string_view> named;
    for (const std::string_view keyword : Keywords()) {
        // The keyword may stand anywhere in the text. If several do, the one that comes first in
        // the settings block is used, not the first in the text.
        if (detail.find(keyword) != std::string_view::npos) {
            named = keyword;
            break;
        }
    }
    if (!named) {
        return std::nullopt;
    }
    for (const RecordedItem& item : record.items) {
        // An item read as a keyword, a value or a tag is no failed attempt, and one without a
        // leading bracket is too unlike a keyword to be claimed.
        if (item.role != ItemRole::Ignored || !item.text.starts_with('[')) {
            continue;
        }
        // "[NUMBEROFPAGE] 2": the keyword and its value in one item.
        if (KeywordAhead(item.text) == named) {
            return MeantKeyword{item.at, Quoted(item.text) +
                                             " here holds it and its value in "
                                             "one item: write " +
                                             std::string(*named) + "," +
                                             Trimmed(item.text.substr(named->size()))};
        }
        // Accepts a missing bracket, wrong case or a slip of up to three edits. The nearest
        // keyword must be the named one, so an item closer to another keyword is not blamed for
        // this one.
        const bool meant = UnclosedKeyword(item.text) == named ||
                           (LooksLikeKeyword(item.text) && !IsSettingKeyword(item.text) &&
                            NearestKeyword(item.text).keyword == *named &&
                            NearestKeyword(item.text).distance <= 3);
        if (meant) {
            return MeantKeyword{item.at, Quoted(item.text) + " here was meant as " +
                                             std::string(*named) + ": write " +
                                             std::string(*named)};
        }
    }
    return std::nullopt;
}

} // namespace vontaro::check
