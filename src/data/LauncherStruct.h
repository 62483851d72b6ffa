#pragma once
// One launcher skin as the shop shows it.

#include "data/CSVReader.h"
#include "data/GameEnums.h"

#include <optional>
#include <string_view>

class LauncherStruct
{
  public:
    LauncherStruct(int price, float Force, LauncherType launcherType)
        : iprice(price), fForce(Force), elauncherType(launcherType)
    {
    }

    int Price() const { return iprice; }
    float Force() const { return fForce; }
    LauncherType lanunchertype() const { return elauncherType; }

    // From a row of "Data/Item/LaunchItem" (ItemType, Price, Power); bad rows as for BallStruct.
    static std::optional<LauncherStruct> FromRow(const CSVReader::Row& row, std::string_view where,
                                                 int rowNumber);

  private:
    int iprice;
    float fForce;
    LauncherType elauncherType;
};
