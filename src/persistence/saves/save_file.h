#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/api/save_data.h"
#include "platform/encoding.h"

namespace orbika::persistence {

// The envelope that every save file holds, as one line of JSON.
struct LocalSaveData {
    std::optional<persistence::BuildVersionData> BuildVersionData;
    int SaveVersion = 1;
    Json Save;

    void Fields(Archive& a);
};

// The key and the vector of the saves' cipher, from assets/EncodingSettings.json, which has them in hexadecimal.
// Changing them makes every existing save unreadable.
struct EncodingSetting {
    std::string EncryptionKeys;
    std::string EncryptionVector;

    // Throws without a sound file: going on would replace the player's unreadable progress by a new game.
    static EncodingSetting Load();
};

// Turns a save's text into its file's and back: AES-256-CBC, then Base64. It keeps casual editors out, no more.
class EncoderAES {
public:
    explicit EncoderAES(const EncodingSetting& setting) : _cipher(setting.EncryptionKeys, setting.EncryptionVector) {}

    std::string Encrypt(std::string_view text) const;
    // Throws for a text that was not encrypted with this key.
    std::string Decrypt(std::string_view text) const;
    // Nothing for such a text, as plain JSON, which was never encrypted, or a file whose spoilt byte it cannot undo.
    std::optional<std::string> TryToDecrypt(std::string_view text) const;

private:
    platform::Aes256Cbc _cipher;
};

}  // namespace orbika::persistence
