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
// (scripts/bench-nrbf.sh sets these beside Mono's BinaryFormatter), then whole saves and loads of
// the player file.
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

class PlayerFile : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "twofold-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        DataPath::SetDataDirectory(dir);
        DataManager::Instance().playerData = busyPlayer();
        SaveData::SavePlayerData();
        engine::Log::setEcho(false);
    }
    void TearDown(benchmark::State&) override {
        DataPath::SetDataDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

// Includes the flush to the disk, which dominates.
BENCHMARK_F(PlayerFile, Save)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::SavePlayerData());
}

BENCHMARK_F(PlayerFile, Load)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::LoadPlayerData());
}

}  // namespace
