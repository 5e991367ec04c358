/*
 * Builds the save file paths from one directory string shared by the whole process. Until
 * SetDataDirectory has run that string is empty, and a path would start at the root, as in
 * "/PlayerData.txt".
 */
#include "data/DataPath.h"

namespace {
std::string& directory() {
    static std::string dir;
    return dir;
}
}  // namespace

void DataPath::SetDataDirectory(const std::string& dir) { directory() = dir; }
const std::string& DataPath::DataDirectory() { return directory(); }

std::string DataPath::PlayerDataFilePath() { return directory() + "/PlayerData.txt"; }
std::string DataPath::TaskDataFilePath() { return directory() + "/TaskData.txt"; }
std::string DataPath::OnlineRewardDataFilePath() { return directory() + "/OnlineRewardData.txt"; }
std::string DataPath::WithdrawalRecordDataFilePath() { return directory() + "/WithdrawalRecordData.txt"; }
std::string DataPath::SentCashOutsFilePath() { return directory() + "/SentCashOuts.json"; }
