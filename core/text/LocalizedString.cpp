/*
 * Loads one strings file into a table of texts by key and answers lookups from it. Each lookup
 * first compares the system language with that of the table; a change replaces the whole table,
 * which ends the pointers handed out from it before.
 */
#include "core/text/LocalizedString.h"

#include "core/text/StringUtils.h"
#include "engine/base/Device.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <optional>

namespace btframework {
namespace {

constexpr const char* BLANKS = " \t";

LocalizedString::Table table;
std::optional<engine::Language> tableLanguage;

std::string unquote(std::string text) {
    if (const size_t first = text.find('"'); first != std::string::npos)
        text.erase(0, first + 1);
    return text.substr(0, text.rfind('"'));
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Each search starts from the beginning again, so `to` must not contain `from`, or the loop
    // would never end.
    for (size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
}

} // namespace

std::string LocalizedString::fileFor(engine::Language language) {
    return "localize/" + std::string(engine::textsCodeOf(language)) + ".strings";
}

void LocalizedString::init() {
    if (tableLanguage == engine::Device::getLanguage())
        return;
    // Noted even when the read fails: the table is then empty, and is not read again until the
    // language changes.
    tableLanguage = engine::Device::getLanguage();
    table = parse(engine::Files::read(engine::Files::findResource(fileFor(*tableLanguage))).value_or(""));
}

const char* LocalizedString::getString(const char* key, const char* defaultText) {
    init();
    if (const auto found = table.find(key); found != table.end())
        return found->second.c_str();
    if (defaultText)
        return defaultText;
    engine::logMissingResource(std::string("text ") + key);
    return key;
}

LocalizedString::Table LocalizedString::parse(const std::string& contents) {
    Table texts;
    bool inComment = false;
    for (const std::string& rawLine : StringUtils::split(contents, "\n")) {
        const std::string line = StringUtils::trim(rawLine, BLANKS);
        if (inComment || line.starts_with("/*")) {
            inComment = !line.ends_with("*/");
            continue;
        }
        const size_t equals = line.find('=');
        if (line.starts_with("//") || equals == std::string::npos)
            continue;

        // Cutting at the last quote while the escapes still stand keeps the inner quotes: "Say
        // \"hi\""; becomes Say "hi".
        std::string value = unquote(line.substr(equals + 1));
        replaceAll(value, "\\n", "\n");
        replaceAll(value, "\\\"", "\"");
        // For a key that occurs twice, emplace keeps the first text.
        texts.emplace(unquote(StringUtils::trim(line.substr(0, equals), BLANKS)), std::move(value));
    }
    return texts;
}

} // namespace btframework
