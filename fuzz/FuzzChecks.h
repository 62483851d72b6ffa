#pragma once
// What must hold for any input to the readers. The fuzz targets abort when a check fails; the
// regression test replays every kept input through the same checks.

#include "data/AESEnctyptionProgram.h"
#include "data/BallStruct.h"
#include "data/Base64.h"
#include "data/CSVReader.h"
#include "data/LauncherStruct.h"
#include "data/MapData.h"
#include "data/PetStruct.h"
#include "data/PlayerSaveData.h"
#include "engine/Debug.h"

#include <cmath>
#include <string>
#include <string_view>

namespace FuzzChecks
{
inline constexpr const char* kKey = "zafiq402596#";

// Empty when the input behaved; otherwise what went wrong.
inline std::string Progress(std::string_view text)
{
    Debug::ClearCapture();
    std::string error;
    auto record = JsonDataType::PlayerSaveData::FromJsonText(text, error);
    if (!record)
    {
        return error.empty() ? "refused without a reason" : "";
    }
    // Whatever the reader takes in, the game must be able to write out and read back unchanged.
    for (bool indented : {true, false})
    {
        auto again = JsonDataType::PlayerSaveData::FromJsonText(record->ToJsonText(indented), error);
        if (!again || !(*again == *record))
        {
            return "accepted record does not survive its own round trip: " + error;
        }
    }
    record->OnGetThemaSumStar(0, 1000);
    record->OnSetStageClearDataSave(0, 0, 1, 3);
    return "";
}

inline std::string Cipher(std::string_view text)
{
    Debug::ClearCapture();
    std::string error;
    if (auto bytes = Base64::Decode(text); bytes && Base64::Encode(*bytes) != text)
    {
        return "Base64 accepted a text that is not its own spelling";
    }
    if (auto plain = AESEnctyption::Program::Decrypt(text, kKey, &error))
    {
        // Fixed key and IV: a text that deciphers is exactly the cipher text of what it deciphers to.
        if (AESEnctyption::Program::Encrypt(*plain, kKey) != std::string(text))
        {
            return "deciphered text does not encipher back to the input";
        }
    }
    else if (error.empty())
    {
        return "refused without a reason";
    }
    auto cipher = AESEnctyption::Program::Encrypt(text, kKey);
    if (!cipher || AESEnctyption::Program::Decrypt(*cipher, kKey) != std::string(text))
    {
        return "input does not survive encipher and decipher";
    }
    return "";
}

inline std::string Catalogue(std::string_view text)
{
    Debug::ClearCapture();
    auto rows = CSVReader::Parse(text);
    if (!rows.empty() && rows.size() >= CSVReader::SplitLines(text).size())
    {
        return "more rows than lines";
    }
    int n = 0;
    for (const auto& row : rows)
    {
        ++n;
        BallStruct::FromRow(row, "fuzz", n);
        LauncherStruct::FromRow(row, "fuzz", n);
        PetStruct::FromRow(row, "fuzz", n);
    }
    return "";
}
inline bool Finite(Vector3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A stage text is refused with a reason, or what it gives the loader is safe to place.
inline std::string Stage(std::string_view text)
{
    Debug::ClearCapture();
    std::string error;
    auto map = MapData::FromJsonText(text, error);
    if (!map)
    {
        return error.empty() ? "refused without a reason" : "";
    }
    if (map->iBallCount < 0 || map->iBallCount > MapData::kMaxBallCount)
    {
        return "accepted a ball count the loader cannot place";
    }
    if (!std::isfinite(map->fCameraSizeX) || !std::isfinite(map->fCameraSizeY))
    {
        return "accepted a view size that is not a number";
    }
    for (const JsonObjectParent& e : map->m_ObjectParentList)
    {
        if (!Finite(Vector3{e.fx, e.fy, e.fRot}))
        {
            return "accepted a position or rotation that is not a number";
        }
        for (const Vector3& p : e.m_MovingPoints)
        {
            if (!Finite(p))
            {
                return "accepted a moving point that is not a number";
            }
        }
        if (e.m_HasVariableList)
        {
            for (const Vector3& p : *e.m_HasVariableList)
            {
                if (!Finite(p))
                {
                    return "accepted a path point that is not a number";
                }
            }
        }
        (void)e.ObjectName();
    }
    if (map->m_ObjectParentList.size() > text.size())
    {
        return "more entries than bytes";
    }
    (void)map->StageInStage();
    return "";
}
} // namespace FuzzChecks
