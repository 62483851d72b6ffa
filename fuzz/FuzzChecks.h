#pragma once
// What must hold for any input to the three readers. The fuzz targets abort when a check fails; the
// regression test replays every kept input through the same checks.

#include "data/AESEnctyptionProgram.h"
#include "data/BallStruct.h"
#include "data/Base64.h"
#include "data/CSVReader.h"
#include "data/LauncherStruct.h"
#include "data/PetStruct.h"
#include "data/PlayerSaveData.h"
#include "engine/Debug.h"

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
} // namespace FuzzChecks
