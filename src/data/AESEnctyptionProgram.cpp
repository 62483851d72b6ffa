/*
 * Turns text into Base64 cipher text and back. Encrypt runs the cipher and then encodes; Decrypt
 * decodes, checks the length, and then sends the bytes through the same Run helper in the other
 * direction. Both directions take key and IV from KeyBytes, so a change there makes earlier texts
 * unreadable.
 */
#include "data/AESEnctyptionProgram.h"

#include "data/Base64.h"

#include <algorithm>
#include <memory>
#include <openssl/evp.h>

namespace AESEnctyption
{
namespace
{
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs the whole text through one cipher direction; nullopt if any step fails (bad padding included).
std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view key)
{
    const std::array<unsigned char, 16> keyBytes = Program::KeyBytes(key);
    // The unique_ptr frees the context on every return below.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // The same bytes go in as key and as IV, so equal text under an equal key gives equal cipher
    // text.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes.data(), keyBytes.data(),
                                  encrypt ? 1 : 0) != 1)
    {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of text become 32.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    // The final call must write behind the bytes already produced. When decrypting, it is also the
    // step that checks the padding.
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
    {
        return std::nullopt;
    }
    // Cuts off the unused room: 5 bytes of text give written 0 and last 16, so 16 of the 21 bytes
    // stay.
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

void SetError(std::string* error, const char* text)
{
    if (error != nullptr)
    {
        *error = text;
    }
}
} // namespace

std::array<unsigned char, 16> Program::KeyBytes(std::string_view key)
{
    std::array<unsigned char, 16> bytes{};
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), bytes.size()), bytes.begin());
    return bytes;
}

std::optional<std::string> Program::Encrypt(std::string_view textToEncrypt, std::string_view key)
{
    auto cipher = Run(true, textToEncrypt, key);
    if (!cipher)
    {
        return std::nullopt;
    }
    return Base64::Encode(*cipher);
}

std::optional<std::string> Program::Decrypt(std::string_view textToDecrypt, std::string_view key,
                                            std::string* error)
{
    auto cipher = Base64::Decode(textToDecrypt);
    if (!cipher)
    {
        SetError(error, "not valid Base64");
        return std::nullopt;
    }
    // Encrypt cannot produce empty cipher text, since padding turns even an empty text into one
    // block of 16 bytes.
    if (cipher->empty() || cipher->size() % 16 != 0)
    {
        SetError(error, "not a whole number of cipher blocks");
        return std::nullopt;
    }
    auto plain = Run(false, *cipher, key);
    if (!plain)
    {
        SetError(error, "wrong key or damaged text (bad padding)");
        return std::nullopt;
    }
    return plain;
}
} // namespace AESEnctyption
