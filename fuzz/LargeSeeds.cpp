// Writes the large seeds of the fuzz targets, made at run time rather than kept in the repository:
// inputs at and just past the bounds the readers keep (list lengths, nesting depth, text budgets,
// file size limits), which mutation from small seeds seldom reaches. "bound-" seeds join the
// corpus; "huge-" ones are run once each, since mutating megabytes is too slow to be worth it.
// Usage: large_seeds ROOT (one folder per target below it).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "data/SaveFormat.h"
#include "engine/BoundedFile.h"
#include "nrbf/Serialize.h"

namespace {

namespace fs = std::filesystem;
namespace limit = engine::FileLimit;

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A save file for both save targets: the loader's seed starts with the byte that picks the file.
void saveSeed(const fs::path& root, const std::string& name, char kind, const std::string& bytes) {
    put(root / "nrbf_reader_fuzzer" / name, bytes);
    put(root / "save_load_fuzzer" / name, kind + bytes);
}

std::string tasks(std::size_t n) {
    std::vector<TaskInfo> list(n);
    for (std::size_t i = 0; i < n; ++i) list[i] = {static_cast<int>(i), 50, "Merge 20 cards", 0, 0, 20, 1};
    return text(nrbf::writeList(SaveFormat::TaskInfoLayout(), std::span<const TaskInfo>(list), SaveFormat::Names));
}

std::string records(std::size_t n) {
    std::vector<WithdrawalRecordInfo> list(n);
    for (std::size_t i = 0; i < n; ++i) list[i].id = static_cast<int>(i);
    return text(nrbf::writeList(SaveFormat::WithdrawalRecordInfoLayout(), std::span<const WithdrawalRecordInfo>(list),
                                SaveFormat::Names));
}

std::string playerWithText(std::size_t textBytes) {
    PlayerData player;
    player.createUserDate.assign(textBytes, '7');
    return text(nrbf::writeObject(SaveFormat::PlayerDataLayout(), player, SaveFormat::Names));
}

std::string table(std::size_t rows) {
    std::string t = "ID\tMinBalance\tMaxBalance\tAvailableNumerical\nrow id\tfrom\tto\tcentre\n";
    for (std::size_t i = 0; i < rows; ++i)
        t += std::to_string(i) + "\t" + std::to_string(i * 10) + "\t" + std::to_string(i * 10 + 10) + "\t3\n";
    return t;
}

std::string gears(std::size_t n) {
    std::string g = "[";
    for (std::size_t i = 0; i < n; ++i)
        g += std::string(i ? "," : "") + R"({"country":"Brazil","abbr":"BR","amount":2.5,"gold":60000,"days":5,"watch":30})";
    return g + "]";
}

std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name":"N","text":{"text":"x"},"children":[)";
        close += "]}";
    }
    return open + R"({"name":"Leaf"})" + close;
}

std::string siblings(std::size_t n) {
    std::string s = R"({"name":"Root","layout":{"axis":"vertical","spacing":4},"children":[)";
    for (std::size_t i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"name":"Row","size":[100,20],"image":{"color":"#ffffff"}})";
    return s + "]}";
}

std::string offers(std::size_t targetBytes) {
    std::string s = R"({"offerwall":{"fill":1,"offers":[)";
    for (std::size_t i = 0; s.size() < targetBytes; ++i)
        s += std::string(i ? "," : "") + R"({"title":"Try Word Garden for 3 days","coins":450})";
    return s + "]}}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = argv[1];

    // Inputs at and past the bounds on counts and depth: small enough to mutate at speed.
    saveSeed(root, "bound-tasks-at-limit", 1, tasks(100));
    saveSeed(root, "bound-tasks-past-limit", 1, tasks(101));
    saveSeed(root, "bound-records-past-limit", 3, records(1001));
    saveSeed(root, "bound-player-long-text", 0, playerWithText(64u << 10));
    put(root / "layout_fuzzer" / "bound-at-depth-limit", nested(64));
    put(root / "layout_fuzzer" / "bound-past-depth-limit", nested(65));

    // Inputs at and past the file size limits, and long lists: each runs once, as a check.
    saveSeed(root, "huge-player-near-size-limit", 0, playerWithText(limit::kSaveFile - 4096));
    saveSeed(root, "huge-player-past-size-limit", 0, playerWithText(limit::kSaveFile));
    put(root / "config_table_fuzzer" / "huge-20000-rows", table(20000));
    put(root / "config_table_fuzzer" / "huge-past-size-limit", table(limit::kTable / 20));
    put(root / "gear_list_fuzzer" / "huge-10000-gears", gears(10000));
    put(root / "layout_fuzzer" / "huge-5000-rows", siblings(5000));
    put(root / "host_settings_fuzzer" / "huge-near-size-limit", offers(limit::kSettings - 100));
    put(root / "host_settings_fuzzer" / "huge-past-size-limit", offers(limit::kSettings + 100));
    put(root / "sdk_keys_fuzzer" / "huge-past-size-limit", R"({"appkey":")" + std::string(limit::kSettings, 'k') + R"("})");
    return 0;
}
