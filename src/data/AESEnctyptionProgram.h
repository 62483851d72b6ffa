#pragma once
// The cipher of the progress file and the cloud copy: AES-128-CBC with PKCS#7 padding, as Base64.
// The key bytes are the key text's UTF-8 bytes in 16 zero bytes (cut after 16), and the IV is the same
// 16 bytes. That is the stored format: files in players' hands depend on it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace AESEnctyption
{
class Program
{
  public:
    // The Base64 cipher text of `textToEncrypt`; nullopt only if the cipher library fails.
    static std::optional<std::string> Encrypt(std::string_view textToEncrypt, std::string_view key);
    // The plain text, or nullopt (with a reason in `error`, if given) when the text is not strict Base64,
    // not whole blocks, or its padding is wrong. Never partly deciphered text.
    static std::optional<std::string> Decrypt(std::string_view textToDecrypt, std::string_view key,
                                              std::string* error = nullptr);

    static std::array<unsigned char, 16> KeyBytes(std::string_view key);
};
} // namespace AESEnctyption
