#include "data/CSVReader.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign then digits, nothing else.
bool LooksInteger(std::string_view s)
{
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (i == s.size())
    {
        return false;
    }
    for (; i < s.size(); ++i)
    {
        if (!IsDigit(s[i]))
        {
            return false;
        }
    }
    return true;
}

// Optional sign, digits with at most one point (a digit on at least one side), optional exponent.
bool LooksDecimal(std::string_view s)
{
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i)
    {
        if (IsDigit(s[i]))
        {
            ++digits;
        }
        else if (s[i] == '.' && !point)
        {
            point = true;
        }
        else
        {
            break;
        }
    }
    if (digits == 0)
    {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        {
            ++i;
        }
        std::size_t expDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i)
        {
            ++expDigits;
        }
        if (expDigits == 0)
        {
            return false;
        }
    }
    return i == s.size();
}
} // namespace

std::filesystem::path CSVReader::DefaultContentRoot()
{
    // The content the rest of the game reads (--content-dir, the installed folder), not the source
    // tree this was built from: an installed game has no source tree.
    return Resources::Root();
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '\r' || c == '\n')
        {
            lines.push_back(text.substr(start, i - start));
            // A CR LF or LF CR pair is one break.
            const char pair = (c == '\r') ? '\n' : '\r';
            i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
            start = i;
        }
        else
        {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line)
{
    // A comma splits when the rest of the line holds an even number of double quotes; counting from the
    // end keeps this one pass however many quotes there are.
    std::vector<bool> evenAfter(line.size() + 1, true);
    for (std::size_t i = line.size(); i-- > 0;)
    {
        evenAfter[i] = (line[i] == '"') ? !evenAfter[i + 1] : evenAfter[i + 1];
    }
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == ',' && evenAfter[i + 1])
        {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

CSVReader::Value CSVReader::ToValue(std::string_view field)
{
    while (!field.empty() && field.front() == '"')
    {
        field.remove_prefix(1);
    }
    while (!field.empty() && field.back() == '"')
    {
        field.remove_suffix(1);
    }
    std::string text;
    text.reserve(field.size());
    for (char c : field)
    {
        if (c != '\\')
        {
            text += c;
        }
    }
    if (LooksInteger(text))
    {
        errno = 0;
        const long long v = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == 0 && v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
        {
            return static_cast<std::int32_t>(v);
        }
    }
    if (LooksDecimal(text))
    {
        errno = 0;
        const float v = std::strtof(text.c_str(), nullptr);
        // Too large for a float stays text rather than becoming infinity; too small reads as 0.
        if (std::isfinite(v))
        {
            return v;
        }
    }
    return text;
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text)
{
    // Editors on some systems put a byte-order mark in front of the header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
    {
        text.remove_prefix(3);
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<Row> rows;
    if (lines.size() <= 1)
    {
        return rows;
    }
    std::vector<std::string> header;
    for (std::string_view field : SplitFields(lines[0]))
    {
        header.emplace_back(field);
    }
    for (std::size_t n = 1; n < lines.size(); ++n)
    {
        const std::vector<std::string_view> fields = SplitFields(lines[n]);
        if (fields.empty() || fields[0].empty())
        {
            continue;
        }
        Row row;
        for (std::size_t j = 0; j < header.size() && j < fields.size(); ++j)
        {
            row[header[j]] = ToValue(fields[j]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view file, const std::filesystem::path& contentRoot)
{
    return ReadIfPresent(file, contentRoot).value_or(std::vector<Row>{});
}

std::optional<std::vector<CSVReader::Row>> CSVReader::ReadIfPresent(std::string_view file,
                                                                    const std::filesystem::path& contentRoot)
{
    const std::filesystem::path path = contentRoot / (std::string(file) + ".csv");
    auto text = Storage::ReadFile(path);
    if (!text)
    {
        Debug::LogError("catalogue " + std::string(file) + " not found at " + path.string());
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<std::int32_t> CSVReader::GetInt(const Row& row, const std::string& column)
{
    auto it = row.find(column);
    if (it == row.end() || !std::holds_alternative<std::int32_t>(it->second))
    {
        return std::nullopt;
    }
    return std::get<std::int32_t>(it->second);
}

std::optional<float> CSVReader::GetFloat(const Row& row, const std::string& column)
{
    auto it = row.find(column);
    if (it == row.end())
    {
        return std::nullopt;
    }
    if (const auto* i = std::get_if<std::int32_t>(&it->second))
    {
        return static_cast<float>(*i);
    }
    if (const auto* f = std::get_if<float>(&it->second))
    {
        return *f;
    }
    return std::nullopt;
}

std::optional<std::string> CSVReader::GetText(const Row& row, const std::string& column)
{
    auto it = row.find(column);
    if (it == row.end())
    {
        return std::nullopt;
    }
    if (const auto* s = std::get_if<std::string>(&it->second))
    {
        return *s;
    }
    // A name or a duration written as a bare number is still text to whoever shows it.
    if (const auto* i = std::get_if<std::int32_t>(&it->second))
    {
        return std::to_string(*i);
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(it->second));
    return std::string(buffer, ec == std::errc() ? end : buffer);
}
