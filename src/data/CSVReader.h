#pragma once
// Reads the comma-separated catalogue texts into rows: one map from column name to value per line.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVReader
{
  public:
    // An integer when the field is one (sign and digits, 32 bits), else a float when it is a decimal
    // number, else the text.
    using Value = std::variant<std::int32_t, float, std::string>;
    using Row = std::map<std::string, Value>;

    // The rows of a table text, in order. The first line names the columns; blank lines and lines with
    // an empty first field are skipped; a short row lacks the missing columns; extra fields are dropped.
    static std::vector<Row> Parse(std::string_view text);

    // The rows of the resource `file` (e.g. "Data/Item/BallItem"), read from <contentRoot>/<file>.csv.
    // A missing resource logs one line naming it and gives no rows.
    static std::vector<Row> Read(std::string_view file,
                                 const std::filesystem::path& contentRoot = DefaultContentRoot());
    // The same, telling a missing resource (nullopt, after its one line) from a table without rows.
    static std::optional<std::vector<Row>>
    ReadIfPresent(std::string_view file, const std::filesystem::path& contentRoot = DefaultContentRoot());

    static std::filesystem::path DefaultContentRoot();

    // Lines split at CR LF, LF CR, LF or CR; fields split at commas outside double quotes.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // Strips the quotes around a field and every backslash, then types it.
    static Value ToValue(std::string_view field);

    // Readers for one column of a row; nullopt when it is missing or of another kind. Numbers read as
    // floats whether they were written with a point or not.
    static std::optional<std::int32_t> GetInt(const Row& row, const std::string& column);
    static std::optional<float> GetFloat(const Row& row, const std::string& column);
    static std::optional<std::string> GetText(const Row& row, const std::string& column);
};
