#pragma once
// One ball skin as the shop shows it.

#include "data/CSVReader.h"
#include "data/GameEnums.h"

#include <optional>
#include <string_view>

class BallStruct
{
  public:
    BallStruct(int price, float Mass, BallType ballType) : iprice(price), fMass(Mass), eBallType(ballType) {}

    int BallPrice() const { return iprice; }
    float BallMass() const { return fMass; }
    BallType IsBallType() const { return eBallType; }

    // From a row of "Data/Item/BallItem" (ItemType, Price, Mass). A row that lacks a column or names no
    // ball is skipped with one log line naming the table `where` and the row number.
    static std::optional<BallStruct> FromRow(const CSVReader::Row& row, std::string_view where,
                                             int rowNumber);

  private:
    int iprice;
    float fMass;
    BallType eBallType;
};
