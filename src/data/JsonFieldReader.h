/*
 * Layers the checked reads so that callers can chain them with || or &&: the Read functions look
 * the key up, the As functions convert the value found, and Fail words the type errors. True means
 * "carry on" and covers an absent key as well as a good value, so the result does not tell the two
 * apart. Output is assigned after the last check has passed, so a failed read leaves the caller's
 * value as it was. The `where` path grows at each level, so a message can name the exact spot,
 * such as "a.b[2]".
 */
#pragma once
// Typed reads of one key of a JSON object for the progress record. A missing key leaves `out` as it
// is (its default); a present key of the wrong type fails and says which key it was.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace JsonFieldReader
{
inline std::string Where(const std::string& where, const char* key)
{
    return where.empty() ? std::string(key) : where + "." + key;
}

// The result is always false, so a caller can set the message and leave in one statement. Earlier
// text in `error` is overwritten.
inline bool Fail(std::string& error, const std::string& where, const char* expected)
{
    error = where + ": expected " + expected;
    return false;
}

// Integers only (a stored 1.5 is not a gold amount), and within 32 bits.
inline bool AsInt32(const nlohmann::json& value, const std::string& where, std::int32_t& out,
                    std::string& error)
{
    // Unsigned is tested first because nlohmann's is_number_integer() is also true for unsigned
    // values. Read as signed, 18446744073709551615 would become -1 and slip through the range test
    // of the second branch.
    if (value.is_number_unsigned())
    {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        {
            return Fail(error, where, "a 32-bit integer");
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // Negative numbers land here. Both limits are still tested, since a JSON value built in code
    // may hold a large positive number as signed.
    if (value.is_number_integer())
    {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        {
            return Fail(error, where, "a 32-bit integer");
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return Fail(error, where, "an integer");
}

inline bool ReadInt(const nlohmann::json& object, const char* key, const std::string& where, int& out,
                    std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    std::int32_t v = 0;
    if (!AsInt32(*it, Where(where, key), v, error))
    {
        return false;
    }
    out = v;
    return true;
}

inline bool ReadBool(const nlohmann::json& object, const char* key, const std::string& where, bool& out,
                     std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    if (!it->is_boolean())
    {
        return Fail(error, Where(where, key), "true or false");
    }
    out = it->get<bool>();
    return true;
}

// An enumeration stored as its integer; `isKnown` says which numbers are real values.
template <typename E, typename Known>
bool AsEnum(const nlohmann::json& value, const std::string& where, Known isKnown, E& out, std::string& error)
{
    std::int32_t v = 0;
    if (!AsInt32(value, where, v, error))
    {
        return false;
    }
    // `isKnown` receives the plain integer, before the cast, so a number it rejects never becomes
    // an E in the caller's hands.
    if (!isKnown(v))
    {
        error = where + ": unknown value " + std::to_string(v);
        return false;
    }
    out = static_cast<E>(v);
    return true;
}

template <typename E, typename Known>
bool ReadEnum(const nlohmann::json& object, const char* key, const std::string& where, Known isKnown, E& out,
              std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    return AsEnum(*it, Where(where, key), isKnown, out, error);
}

// All or nothing: the elements gather in a local list that replaces `out` once each has passed.
// With [0, 99] and 99 unknown, the error names element [1] and `out` keeps its old content. An
// empty array is valid and empties `out`; order and duplicates are kept.
template <typename E, typename Known>
bool ReadEnumList(const nlohmann::json& object, const char* key, const std::string& where, Known isKnown,
                  std::vector<E>& out, std::string& error)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        return true;
    }
    const std::string at = Where(where, key);
    if (!it->is_array())
    {
        return Fail(error, at, "an array");
    }
    std::vector<E> list;
    list.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        E v{};
        if (!AsEnum((*it)[i], at + "[" + std::to_string(i) + "]", isKnown, v, error))
        {
            return false;
        }
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}
} // namespace JsonFieldReader
