/*
 * Builds a launcher from a catalogue row, or logs a reason and returns nullopt. The cells are all
 * read first and then judged in order: type, presence of the numbers, range of the numbers. A bad
 * row therefore logs one message, for the first test it fails.
 */
#include "data/LauncherStruct.h"

#include "data/CatalogueRowError.h"
#include "data/EnumNames.h"

std::optional<LauncherStruct> LauncherStruct::FromRow(const CSVReader::Row& row, std::string_view where,
                                                      int rowNumber)
{
    auto name = CSVReader::GetText(row, "ItemType");
    auto type = name ? ParseLauncherType(*name) : std::nullopt;
    auto price = CSVReader::GetInt(row, "Price");
    auto power = CSVReader::GetFloat(row, "Power");
    if (!type)
    {
        CatalogueRowError::Log(where, rowNumber, "ItemType \"" + name.value_or("") + "\" is no launcher");
        return std::nullopt;
    }
    if (!price || !power)
    {
        CatalogueRowError::Log(where, rowNumber,
                               !price ? "Price is not a whole number" : "Power is not a number");
        return std::nullopt;
    }
    // A negative price would pay the player for buying; a skin without weight or push cannot fly.
    if (*price < 0 || !(*power > 0.0f))
    {
        // Price 0 is accepted, power 0 is not, and the negated comparison also catches NaN. If
        // both values are bad, the price is named.
        CatalogueRowError::Log(where, rowNumber, *price < 0 ? "Price is negative" : "Power is not above 0");
        return std::nullopt;
    }
    return LauncherStruct(*price, *power, *type);
}
