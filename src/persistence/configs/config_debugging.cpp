/*
 * Turns configs into text for reading by hand, in pieces for the log or indented from URL-escaped
 * JSON.
 */
#include "persistence/configs/config_debugging.h"

#include "engine/data/strings.h"
#include "platform/encoding.h"
#include "platform/log.h"

namespace orbika::persistence {

void RcConsoleLogger::LogJson(std::string_view configName, const Json& config) {
    constexpr size_t kPieceLength = 1024;
    // Cut by code points, not bytes, so that no piece ends inside a UTF-8 character.
    const std::u32string text = DecodeUtf8(config.ToText());
    for (size_t start = 0; start < text.size(); start += kPieceLength) {
        Log::Info("[RC##] {}: {}", configName, EncodeUtf8(text.substr(start, kPieceLength)));
    }
}

std::string FormatterUtility::ToIndented(std::string_view text) {
    try {
        // Pluses turn into spaces before the decoding, so an escaped plus, "%2B", is still a plus
        // afterwards.
        const Json json = Json::Parse(platform::PercentDecode(ReplaceAll(text, "+", " ")));
        return json.IsNull() ? std::string(text) : json.ToIndentedText();
    } catch (const JsonError&) {
        return std::string(text);
    }
}

}  // namespace orbika::persistence
