// libFuzzer target for the save files as the game loads them (the four lists and records, the file
// of what cash-out requests sent, and a save group's marker): the first byte picks the file, the rest
// is written to it in the data folder and loaded through SaveData (the file layer, its size checks,
// the reader and the binding, the group's completion). Whatever the bytes, the load returns, and the
// player's bytes are never lost: they are either still in place or kept whole under a ".damaged-"
// name (a marker is the game's own, and goes when it names no whole group).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "engine/Log.h"

namespace {

std::vector<char> contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The input's bytes are at `path` or in exactly one file kept aside beside it.
void checkKept(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const std::vector<char> expected(data, data + size);
    std::vector<std::filesystem::path> holders;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchDirectory()))
        if (entry.path().string().rfind(path, 0) == 0) holders.push_back(entry.path());
    if (holders.size() != 1 || contentOf(holders.front()) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DataPath::SetDataDirectory(fuzz::scratchDirectory().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::clearScratch();
    const std::uint8_t kind = data[0] % 6;
    const std::string path = kind == 0   ? DataPath::PlayerDataFilePath()
                             : kind == 1 ? DataPath::TaskDataFilePath()
                             : kind == 2 ? DataPath::OnlineRewardDataFilePath()
                             : kind == 3 ? DataPath::WithdrawalRecordDataFilePath()
                             : kind == 4 ? DataPath::SentCashOutsFilePath()
                                         : DataPath::DataDirectory() + "/SaveGroup.commit";
    fuzz::writeInput(std::filesystem::path(path).filename().string(), data + 1, size - 1);
    switch (kind) {
        case 0: SaveData::LoadPlayerData(); break;
        case 1: SaveData::LoadTaskData(); break;
        case 2: SaveData::LoadOnlineRewardData(); break;
        case 3: SaveData::LoadWithdrawalRecordData(); break;
        default: SaveData::LoadSentCashOuts(); break;
    }
    if (kind != 5) checkKept(path, data + 1, size - 1);
    engine::Log::clear();
    return 0;
}
