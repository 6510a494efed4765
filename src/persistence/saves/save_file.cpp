#include "persistence/saves/save_file.h"

#include <charconv>

#include "engine/resources/resources.h"
#include "platform/log.h"

namespace orbika::persistence {
namespace {

constexpr const char* kEncodingSettingsFileName = "EncodingSettings";

std::string BytesFromHex(const Json& value) {
    const std::string& digits = value.AsString();
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const char* pair = digits.c_str() + i;
        unsigned char byte = 0;
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) value.Fail("expected hexadecimal digits");
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace

void LocalSaveData::Fields(Archive& a) {
    a("BuildVersionData", BuildVersionData);
    a("SaveVersion", SaveVersion);
    a("Save", Save);
}

EncodingSetting EncodingSetting::Load() {
    const std::string text = Resources::LoadText(kEncodingSettingsFileName).value_or("{}");
    const Json setting = Json::Parse(text, kEncodingSettingsFileName);
    return {BytesFromHex(setting["encryptionKeys"]), BytesFromHex(setting["encryptionVector"])};
}

std::string EncoderAES::Encrypt(std::string_view text) const { return platform::EncodeBase64(_cipher.Encrypt(text)); }

std::string EncoderAES::Decrypt(std::string_view text) const {
    const std::optional<std::string> bytes = platform::DecodeBase64(text);
    if (!bytes) throw platform::CipherError("The text is not Base64");
    return _cipher.Decrypt(*bytes);
}

std::optional<std::string> EncoderAES::TryToDecrypt(std::string_view text) const {
    if (text.empty() || text.size() % 4 != 0 || text.find_first_of(" \t\r\n") != std::string_view::npos) return {};
    // A text that is no Base64, as the plain JSON of a save set up by hand, was never encrypted: it is read as it
    // stands. One that does not decrypt, as one with a spoilt byte, is read so too, and the save that it fails to be is
    // told of, by its file, where it is loaded.
    const std::optional<std::string> bytes = platform::DecodeBase64(text);
    if (!bytes) return std::nullopt;
    try {
        return _cipher.Decrypt(*bytes);
    } catch (const platform::CipherError&) {
        return std::nullopt;
    }
}

}  // namespace orbika::persistence
