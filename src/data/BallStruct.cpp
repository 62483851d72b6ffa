/*
 * Builds a ball skin from one catalogue row. All three columns are read first, then checked for
 * name, number format and range in that order; the first failure is logged and ends the work. A
 * skin returned here therefore has a known type, a price of at least 0 and a mass above 0.
 */
#include "data/BallStruct.h"

#include "data/CatalogueRowError.h"
#include "data/EnumNames.h"

std::optional<BallStruct> BallStruct::FromRow(const CSVReader::Row& row, std::string_view where,
                                              int rowNumber)
{
    auto name = CSVReader::GetText(row, "ItemType");
    // A missing column and an unknown name both leave type empty.
    auto type = name ? ParseBallType(*name) : std::nullopt;
    auto price = CSVReader::GetInt(row, "Price");
    auto mass = CSVReader::GetFloat(row, "Mass");
    if (!type)
    {
        CatalogueRowError::Log(where, rowNumber, "ItemType \"" + name.value_or("") + "\" is no ball");
        return std::nullopt;
    }
    if (!price || !mass)
    {
        CatalogueRowError::Log(where, rowNumber,
                               !price ? "Price is not a whole number" : "Mass is not a number");
        return std::nullopt;
    }
    // A negative price would pay the player for buying; a skin without weight or push cannot fly.
    if (*price < 0 || !(*mass > 0.0f))
    {
        CatalogueRowError::Log(where, rowNumber, *price < 0 ? "Price is negative" : "Mass is not above 0");
        return std::nullopt;
    }
    return BallStruct(*price, *mass, *type);
}
