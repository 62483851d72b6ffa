#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
// Decoding is strict: only the one canonical spelling of some bytes is accepted, so a damaged text is
// refused instead of being read as slightly different bytes.

#include <optional>
#include <string>
#include <string_view>

class Base64
{
  public:
    static std::string Encode(std::string_view bytes);
    // nullopt for anything that does not re-encode to exactly `text`: stray characters, spaces or line
    // breaks, padding in the middle, extra padding, non-zero spare bits.
    static std::optional<std::string> Decode(std::string_view text);
};
