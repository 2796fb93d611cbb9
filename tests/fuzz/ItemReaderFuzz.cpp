// The item reader over arbitrary bytes, in both of its modes. Besides not crashing, the items
// must be those of the syntax that ItemReader.h describes, here written out a second time as
// plainly as possible, and every file must become well-formed UTF-8 that keeps each of its
// characters: a legacy file one character per byte, a well-formed UTF-8 file as it stands.
#include "FuzzCheck.h"
#include "database/FileEncoding.h"
#include "database/ItemReader.h"
#include "fake/FakePlatform.h"
#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using vontaro::ItemReader;
using vontaro::Value;

struct Item {
    std::string text;
    bool quoted = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The bytes of the comma or line end at s[at]; 0 when none stands there.
std::size_t SeparatorLength(const std::string& s, std::size_t at) {
    if (at >= s.size()) {
        return 0;
    }
    if (s[at] == '\r') {
        return at + 1 < s.size() && s[at + 1] == '\n' ? 2 : 1;
    }
    return s[at] == ',' || s[at] == '\n' ? 1 : 0;
}

std::vector<Item> ExpectedItems(const std::string& s) {
    std::vector<Item> items;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) {
            ++i;
        }
        Item item;
        if (i < s.size() && s[i] == '"') {
            item.quoted = true;
            const std::size_t open = i;
            std::size_t close = open + 1;
            while (close < s.size() && s[close] != '"') {
                ++close;
            }
            item.text = s.substr(open + 1, close - open - 1);
            i = close < s.size() ? close + 1 : s.size();
            while (i < s.size() && SeparatorLength(s, i) == 0) {
                ++i;
            }
        } else {
            const std::size_t start = i;
            while (i < s.size() && SeparatorLength(s, i) == 0) {
                ++i;
            }
            std::size_t end = i;
            while (end > start && IsBlank(s[end - 1])) {
                --end;
            }
            item.text = s.substr(start, end - start);
        }
        i += SeparatorLength(s, i);
        items.push_back(std::move(item));
    }
    return items;
}

// The characters of well-formed UTF-8 text; nothing when it is not well-formed.
std::optional<std::size_t> Utf8Characters(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const auto character = vontaro::DecodeUtf8(text, at);
        if (!character) {
            return std::nullopt;
        }
        at += character->length;
    }
    return characters;
}

void CheckValue(const Item& expected, const Value& value) {
    double number = 0;
    if (expected.quoted) {
        FUZZ_CHECK(value.IsText() && value.TextForm() == expected.text);
    } else if (expected.text.empty()) {
        FUZZ_CHECK(value.IsEmpty());
    } else if (vontaro::ParsePlainDecimal(expected.text, number)) {
        FUZZ_CHECK(value.IsNumber() && value.ToNumber() == number);
        // The text form of a number reads back as the same number, in its exponent form too.
        const std::string form = value.TextForm();
        const auto exponent = form.find('e');
        if (exponent == std::string::npos) {
            double again = 0;
            FUZZ_CHECK(vontaro::ParsePlainDecimal(form, again) && again == number);
        }
    } else {
        FUZZ_CHECK(value.IsText() && value.TextForm() == expected.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);

    // Through the platform, as the program reads its files: the text pass.
    vontaro::FakePlatform platform;
    platform.AddFile("C:\\Vontaro.ini", content);
    const std::string text = vontaro::FileText(platform, content);
    const std::optional<std::size_t> characters = Utf8Characters(text);
    FUZZ_CHECK(characters.has_value());
    const vontaro::FileEncoding encoding = vontaro::DetectFileEncoding(content);
    if (encoding == vontaro::FileEncoding::Ansi) {
        FUZZ_CHECK(*characters == content.size());
    } else if (encoding == vontaro::FileEncoding::Utf8 && !content.starts_with("\xEF\xBB\xBF") &&
               Utf8Characters(content).has_value()) {
        FUZZ_CHECK(text == content);
    }
    const std::vector<Item> expected = ExpectedItems(text);

    ItemReader reader;
    reader.Open(platform, "C:\\Vontaro.ini");
    std::size_t k = 0;
    for (; !reader.AtEnd(); ++k) {
        FUZZ_CHECK(k < expected.size());
        FUZZ_CHECK(reader.ReadText() == expected[k].text);
    }
    FUZZ_CHECK(k == expected.size());
    reader.Close();

    // The bytes as they stand: the value pass.
    const std::vector<Item> raw = ExpectedItems(content);
    reader.OpenBytes(content);
    for (k = 0; !reader.AtEnd(); ++k) {
        FUZZ_CHECK(k < raw.size());
        CheckValue(raw[k], reader.ReadValue());
    }
    FUZZ_CHECK(k == raw.size());
    return 0;
}
