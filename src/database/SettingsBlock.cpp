/*
 * Looks up the keywords of the settings block and words the failures their values cause.
 * SettingNumber and NotANumber both end in SettingFailure, which takes the place from Sources, so
 * a keyword's source must be recorded before its value is checked if the message is to name a
 * line.
 */
#include "database/SettingsBlock.h"

#include "platform/Quoted.h"

#include <utility>

namespace vontaro {

// The result points into the constant table, so it stays valid and is not to be freed.
const SettingKeyword* FindSettingKeyword(std::string_view text) {
    for (const SettingKeyword& row : kSettingsBlock) {
        if (row.keyword == text) {
            return &row;
        }
    }
    return nullptr;
}

std::string SettingRule(std::string_view keyword) {
    const SettingKeyword* row = FindSettingKeyword(keyword);
    return row != nullptr ? std::string(row->rule) : "a number";
}

Failure SettingFailure(const Settings& settings, std::string_view keyword, const std::string& rule,
                       const std::string& problem, std::string code) {
    const auto found = settings.Sources.find(keyword);
    SourcePosition at;
    if (found != settings.Sources.end()) {
        // A value without a line of its own is reported at its keyword.
        at = found->second.valueAt.line > 0 ? found->second.valueAt : found->second.keywordAt;
    }
    return Failure(settings.FileName, at,
                   "the value of " + std::string(keyword) + " must be " + rule + "; " + problem +
                       ".",
                   std::move(code));
}

Failure NotANumber(const Settings& settings, std::string_view keyword, const Value& value) {
    return SettingFailure(settings, keyword, SettingRule(keyword),
                          Quoted(value.TextForm()) + " is not a number", "not-a-number");
}

double SettingNumber(const Settings& settings, std::string_view keyword, const Value& value) {
    try {
        return value.ToNumber();
    } catch (const Failure&) {
        // Replaces the conversion's failure with one that names the keyword, its rule and its
        // place.
        throw NotANumber(settings, keyword, value);
    }
}

} // namespace vontaro
