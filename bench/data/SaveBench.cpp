#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "PeerValues.h"
#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "engine/Log.h"
#include "nrbf/Reader.h"

// The player record and a list of eight tasks in memory, with the values tests/peer/Peer.cs uses
// (scripts/bench-nrbf.sh sets these beside Mono's BinaryFormatter), then whole saves (the player
// file, and all four files) and loads of the player file.
namespace {

PlayerData busyPlayer() { return PeerFill(SaveFormat::PlayerDataLayout(), -1); }

std::vector<TaskInfo> eightTasks() { return PeerFillList(SaveFormat::TaskInfoLayout(), 8); }

void PlayerWrite(benchmark::State& state) {
    PlayerData p = busyPlayer();
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::writeObject(SaveFormat::PlayerDataLayout(), p, SaveFormat::Names));
}
BENCHMARK(PlayerWrite);

void PlayerRead(benchmark::State& state) {
    auto bytes = nrbf::writeObject(SaveFormat::PlayerDataLayout(), busyPlayer(), SaveFormat::Names);
    for (auto _ : state) {
        nrbf::BindReport report;
        benchmark::DoNotOptimize(nrbf::readObject(nrbf::read(bytes), SaveFormat::PlayerDataLayout(), SaveFormat::Names, report));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(PlayerRead);

void PlayerRoundTrip(benchmark::State& state) {
    PlayerData p = busyPlayer();
    for (auto _ : state) {
        auto bytes = nrbf::writeObject(SaveFormat::PlayerDataLayout(), p, SaveFormat::Names);
        nrbf::BindReport report;
        benchmark::DoNotOptimize(nrbf::readObject(nrbf::read(bytes), SaveFormat::PlayerDataLayout(), SaveFormat::Names, report));
    }
}
BENCHMARK(PlayerRoundTrip);

void TaskListRoundTrip(benchmark::State& state) {
    auto tasks = eightTasks();
    for (auto _ : state) {
        auto bytes = nrbf::writeList(SaveFormat::TaskInfoLayout(), std::span<const TaskInfo>(tasks), SaveFormat::Names);
        nrbf::BindReport report;
        benchmark::DoNotOptimize(nrbf::readList(nrbf::read(bytes), SaveFormat::TaskInfoLayout(), SaveFormat::Names, report));
    }
}
BENCHMARK(TaskListRoundTrip);

// The save files in a data directory of their own, with busy records: eight tasks, eight online
// rewards and twenty withdrawal records besides the player.
class SaveFiles : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "twofold-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        DataPath::SetDataDirectory(dir);
        DataManager& data = DataManager::Instance();
        data.playerData = busyPlayer();
        data.allTaskInfo = eightTasks();
        data.allOnlineRewardInfo = PeerFillList(SaveFormat::OnlineRewardInfoLayout(), 8);
        data.allWithdrawalRecordInfo = PeerFillList(SaveFormat::WithdrawalRecordInfoLayout(), 20);
        engine::Log::setEcho(false);
    }
    void TearDown(benchmark::State&) override {
        DataPath::SetDataDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

// Each includes the flush to the disk, which dominates. A save of the bytes a file already holds
// writes nothing, so each turn changes a value in every file it saves. The player file alone is
// what a focus change or a quit writes.
BENCHMARK_F(SaveFiles, Player)(benchmark::State& state) {
    for (auto _ : state) {
        DataManager::Instance().playerData.coinCardAdViews ^= 1;
        if (!SaveData::SavePlayerData()) state.SkipWithError("the player file was not saved");
    }
}

// What a whole save writes (the console's save): the four files, each changed.
BENCHMARK_F(SaveFiles, AllFour)(benchmark::State& state) {
    DataManager& data = DataManager::Instance();
    for (auto _ : state) {
        data.playerData.coinCardAdViews ^= 1;
        data.allTaskInfo[0].progress ^= 1;
        data.allOnlineRewardInfo[0].state ^= 1;
        data.allWithdrawalRecordInfo[0].state ^= 1;
        const bool saved = SaveData::SavePlayerData() & SaveData::SaveTaskData() & SaveData::SaveOnlineRewardData() &
                           SaveData::SaveWithdrawalRecordData();
        if (!saved) state.SkipWithError("a save file was not written");
    }
}

// A save of the player file with nothing changed since its last save (the task file on most
// merges): the check that the file still holds those bytes, nothing written.
BENCHMARK_F(SaveFiles, PlayerUnchanged)(benchmark::State& state) {
    if (!SaveData::SavePlayerData()) state.SkipWithError("the player file was not saved");
    for (auto _ : state)
        if (!SaveData::SavePlayerData()) state.SkipWithError("the player file was not saved");
}

BENCHMARK_F(SaveFiles, LoadPlayer)(benchmark::State& state) {
    if (!SaveData::SavePlayerData()) state.SkipWithError("the player file was not saved");
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::LoadPlayerData());
}

}  // namespace
