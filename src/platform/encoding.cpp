/*
 * Turns byte strings into Base64 or percent-escaped text and back, and encrypts or decrypts them
 * through OpenSSL. The functions share no state, and a cipher object keeps just its key and
 * vector, which the constructor checks before a call can use them. Flawed Base64 gives an empty
 * optional, a flawed percent escape passes through as text, and a failed cipher step throws.
 */
#include "platform/encoding.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <charconv>
#include <cstddef>
#include <memory>

namespace orbika::platform {
namespace {

constexpr std::size_t kAesKeyBytes = 32;
constexpr std::size_t kAesBlockBytes = 16;

const unsigned char* InputBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* OutputBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Spelled out as ranges so that the locale has no say and the bytes of a UTF-8 character, negative
// where char is signed, are refused.
bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    // Three bytes, or a part of three, become four digits, and the library adds a closing zero: 4
    // bytes need 8 + 1. The resize then drops that zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(OutputBytes(text), InputBytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string compact(text);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes padding anywhere and counts it as zero bytes.
    const std::size_t padding = compact.ends_with("==") ? 2 : compact.ends_with('=') ? 1 : 0;
    const auto isDigit = [](char c) { return IsAsciiLetterOrDigit(c) || c == '+' || c == '/'; };
    if (compact.size() % 4 != 0 ||
        !std::all_of(compact.begin(), compact.end() - static_cast<std::ptrdiff_t>(padding), isDigit))
        return std::nullopt;

    // Each four digits give three bytes, the padding's zeros among them: "QQ==" decodes to 3
    // bytes, and cutting 2 leaves "A".
    std::string bytes(compact.size() / 4 * 3, '\0');
    EVP_DecodeBlock(OutputBytes(bytes), InputBytes(compact), static_cast<int>(compact.size()));
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            // Without the cast, a byte above 7F could be formatted as a negative number. "é" in
            // UTF-8 becomes "%C3%A9".
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    constexpr std::size_t kEscapeLength = 3;
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be consumed, so "%4G" stays as it is. Decoded text is not scanned
        // again: "%2541" gives "%41".
        const bool isEscape = text.size() >= kEscapeLength && text[0] == '%' &&
                              std::from_chars(&text[1], &text[2] + 1, byte, 16).ptr == &text[2] + 1;
        decoded += isEscape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(isEscape ? kEscapeLength : 1);
    }
    return decoded;
}

Aes256Cbc::Aes256Cbc(std::string key, std::string vector) : _key(std::move(key)), _vector(std::move(vector)) {
    if (_key.size() != kAesKeyBytes || _vector.size() != kAesBlockBytes) {
        throw CipherError("The cipher needs a key of 32 bytes and a vector of 16");
    }
}

std::string Aes256Cbc::Encrypt(std::string_view plain) const { return Transform(plain, true); }
std::string Aes256Cbc::Decrypt(std::string_view encrypted) const { return Transform(encrypted, false); }

std::string Aes256Cbc::Transform(std::string_view input, bool encrypt) const {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when encrypting, so 16 bytes become 32 and empty input becomes
    // 16.
    std::string output(input.size() + kAesBlockBytes, '\0');
    int body = 0;
    int tail = 0;
    const bool done =
        EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, InputBytes(_key), InputBytes(_vector), encrypt) &&
        EVP_CipherUpdate(cipher.get(), OutputBytes(output), &body, InputBytes(input), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(cipher.get(), OutputBytes(output) + body, &tail);
    if (!done) throw CipherError("The data is damaged or was encrypted with another key");
    output.resize(body + tail);
    return output;
}

}  // namespace orbika::platform
