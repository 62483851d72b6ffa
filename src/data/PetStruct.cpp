/*
 * Turns one table row into a pet, or logs why the row is refused and returns nothing; the type is
 * checked before the two names.
 */
#include "data/PetStruct.h"

#include "data/CatalogueRowError.h"
#include "data/EnumNames.h"

std::optional<PetStruct> PetStruct::FromRow(const CSVReader::Row& row, std::string_view where, int rowNumber)
{
    auto name = CSVReader::GetText(row, "ItemType");
    auto type = name ? ParsePetType(*name) : std::nullopt;
    // A name that parses to NotHasPet is refused just like one that does not parse.
    if (!type || *type == PetType::NotHasPet)
    {
        CatalogueRowError::Log(where, rowNumber, "ItemType \"" + name.value_or("") + "\" is no pet");
        return std::nullopt;
    }
    auto shown = CSVReader::GetText(row, "KoreaName");
    auto english = CSVReader::GetText(row, "EngName");
    if (!shown || !english)
    {
        CatalogueRowError::Log(where, rowNumber, !shown ? "KoreaName is missing" : "EngName is missing");
        return std::nullopt;
    }
    return PetStruct(*shown, *english, *type);
}
