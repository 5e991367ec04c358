#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimOptions {
    int players = 1000;
    int days = 30;
    std::uint64_t seed = 1;
    std::filesystem::path out = "sim-out";
    std::filesystem::path model;  // empty: the defaults
    int shard = 1, shards = 1;    // --shard K/N: this run plays the players whose index % N == K - 1
    int jobs = 0;                 // 0: every core
    std::filesystem::path scratch;  // empty: under /dev/shm when it exists, else under out
    std::filesystem::path resources;
    bool keepData = false;
    std::filesystem::path startFrom;  // save files every player starts with
    bool quiet = false;
    bool trace = false;
    bool help = false;
    std::optional<std::uint64_t> replay;  // a single player by its seed
    // `merge`: the shard folders whose outputs are merged into `out`.
    std::vector<std::filesystem::path> merge;
};

// On a fault returns nullopt with `error` set.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string& error);
const char* SimUsage();

}  // namespace sim
