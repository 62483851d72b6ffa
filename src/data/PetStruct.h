#pragma once
// One pet as its window shows it. "KoreaName" holds the name in the table's own language.

#include "data/CSVReader.h"
#include "data/GameEnums.h"

#include <optional>
#include <string>
#include <string_view>

class PetStruct
{
  public:
    PetStruct(std::string KoreaName, std::string EngName, PetType _PetType)
        : m_KoreaName(std::move(KoreaName)), m_EngName(std::move(EngName)), m_PetType(_PetType)
    {
    }

    const std::string& koreaName() const { return m_KoreaName; }
    const std::string& engName() const { return m_EngName; }
    PetType petType() const { return m_PetType; }

    // From a row of a "Data/Item/Pet/..." table (ItemType, KoreaName, EngName); bad rows as for BallStruct.
    static std::optional<PetStruct> FromRow(const CSVReader::Row& row, std::string_view where, int rowNumber);

  private:
    std::string m_KoreaName;
    std::string m_EngName;
    PetType m_PetType;
};
