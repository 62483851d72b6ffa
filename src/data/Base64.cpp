/*
 * Converts between bytes and Base64 with OpenSSL's block functions. Decode checks length, alphabet
 * and padding itself, then encodes its result again and compares, so it relies on Encode giving
 * the canonical spelling.
 */
#include "data/Base64.h"

#include <cstddef>
#include <openssl/evp.h>

std::string Base64::Encode(std::string_view bytes)
{
    // Four characters for each started group of 3 bytes: 5 bytes give 4 * (7 / 3) = 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty())
    {
        return out;
    }
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    if (text.empty())
    {
        return std::string();
    }
    // EVP_DecodeBlock is lenient (padding anywhere, leading blanks) and returns padding as zero bytes.
    // Check the alphabet and padding here, and let the round trip catch the spare bits.
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '+' || c == '/';
        if (c == '=')
        {
            // Padding may stand only in the last two places, which in a text of 8 are indexes 6
            // and 7.
            if (i + 2 < text.size())
            {
                return std::nullopt;
            }
            ++padding;
        }
        else if (!alphabet || padding > 0)
        {
            // Also reached by a letter after padding, as in QQ=A.
            return std::nullopt;
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < padding)
    {
        return std::nullopt;
    }
    // For QQ== the decoder reports 3 bytes; taking off 2 for the padding leaves the 1 real byte.
    out.resize(static_cast<std::size_t>(n) - padding);
    if (Encode(out) != text)
    {
        return std::nullopt;
    }
    return out;
}
