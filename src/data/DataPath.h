#pragma once
#include <string>

// Paths of the game: resource path prefixes, and the save files in the data directory that the
// platform gives the application (set once at start by the app; nothing is saved until it is).
class DataPath {
public:
    static constexpr const char* CardIconPath = "Image/CardIcon/";
    static constexpr const char* CardPrefab = "Prefabs/ItemCard";
    static constexpr const char* UIPath = "Prefabs/UI/";

    static void SetDataDirectory(const std::string& directory);
    static const std::string& DataDirectory();

    static std::string PlayerDataFilePath();
    static std::string TaskDataFilePath();
    static std::string OnlineRewardDataFilePath();
    static std::string WithdrawalRecordDataFilePath();
    // What the cash-out requests took and sent (see SentCashOuts), saved with the record list.
    static std::string SentCashOutsFilePath();
};
