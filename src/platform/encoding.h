#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Throughout the platform, bytes travel in std::string.
namespace orbika::platform {

// The standard alphabet, padded, on one line. Decoding skips white space and gives nothing for any other flaw.
std::string EncodeBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64(std::string_view text);

// Escapes all but letters, digits and "-._~", so that the text stays one path segment or one query value.
std::string PercentEncode(std::string_view text);
// A '%' that two hexadecimal digits do not follow stays as it is.
std::string PercentDecode(std::string_view text);

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// AES-256 in CBC mode with PKCS#7 padding.
class Aes256Cbc {
public:
    // Throws CipherError unless the key has 32 bytes and the vector 16.
    Aes256Cbc(std::string key, std::string vector);

    std::string Encrypt(std::string_view plain) const;
    // Throws CipherError when the length or the padding is wrong.
    std::string Decrypt(std::string_view encrypted) const;

private:
    std::string Transform(std::string_view input, bool encrypt) const;

    std::string _key;
    std::string _vector;
};

}  // namespace orbika::platform
