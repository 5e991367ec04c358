#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "sim/ParsedLayouts.h"
#include "sim/PlayerPool.h"
#include "sim/Report.h"
#include "sim/Seeds.h"
#include "sim/AdCounters.h"
#include "sim/CashGears.h"

namespace {

namespace fs = std::filesystem;

// A tiny run: a few players through a few days, their save files kept.
class SimRun : public ::testing::Test {
protected:
    static constexpr int kPlayers = 3, kDays = 3;

    void SetUp() override {
        // The process id keeps runs of the same test from other build trees out of this one's way.
        root = fs::temp_directory_path() /
               ("twofold-sim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Plays the players of shard k of n into out, their data under root/data.
    void Run(const fs::path& out, const sim::PlayerModel& model, int k = 1, int n = 1,
                                       const fs::path& startFrom = {}) {
        sim::PoolTask task;
        task.startFrom = startFrom;
        task.model = model;
        task.resources = TWOFOLD_TEST_RESOURCES;
        task.scratch = root / "scratch";
        task.days = kDays;
        task.jobs = kPlayers;
        task.keptData = root / "data";
        // As the binary runs them: the layouts parsed once, before the days are forked.
        sim::ParsedLayouts layouts(task.resources, root / "layouts");
        task.layouts = &layouts.resources();
        for (int i = k - 1; i < kPlayers; i += n) task.players.push_back({i, sim::PlayerSeed(11, i)});
        sim::RunInfo info;
        info.players = kPlayers;
        info.days = kDays;
        info.seed = 11;
        info.model = model.toJson();
        info.shard = k;
        info.shards = n;
        fs::create_directories(out);
        sim::ReportWriter report(out, info);
        sim::RunPlayers(task, [&](sim::PlayerRecord&& p) { report.add(p); }, nullptr);
        report.finish(info);
    }

    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static nlohmann::json ReadJson(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }

    // players.csv as one map of column to cell per player.
    static std::vector<std::map<std::string, std::string>> ReadCsv(const fs::path& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        std::vector<std::string> header;
        for (std::stringstream s(line); std::getline(s, line, ',');) header.push_back(line);
        std::vector<std::map<std::string, std::string>> rows;
        while (std::getline(in, line)) {
            std::map<std::string, std::string> row;
            std::stringstream s(line);
            for (const auto& column : header) std::getline(s, row[column], ',');
            rows.push_back(row);
        }
        return rows;
    }

    fs::path root;
};

// Every figure of the report that the game also records agrees with the game's own files: the
// balances and ad-view counters in each player's saved record, the requests and verdicts in the
// stand-in's cash-out ledger, the game's withdrawal records. The players start rich enough, and
// qualified, to ask for the first cash withdrawal and for coin redemptions on several days, which
// the stand-in accepts.
TEST_F(SimRun, ReportAgreesWithTheSavedPlayerFilesAndTheLedger) {
    const fs::path start = root / "start";
    fs::create_directories(start);
    DataPath::SetDataDirectory(start.string());
    PlayerData& rich = DataManager::Instance().playerData;
    rich.coin = 100000;
    rich.isFinishOffers = true;
    rich.paypal = 250;
    // Qualified for the first gear of the shipped table, whatever its rows.
    const auto gear = sim::FirstCashGear(TWOFOLD_TEST_RESOURCES);
    ASSERT_TRUE(gear.is_object());
    const int startDays = gear["active_days"].get<int>(), startAds = gear["ad_views"].get<int>();
    rich.gameDays = startDays;
    rich.Composite2048Times = gear["composite"].get<int>();
    rich.AdViewsCoin = startAds;
    rich.isOrganic = false;
    ASSERT_TRUE(SaveData::SavePlayerData());
    DataManager::Instance() = DataManager();

    sim::PlayerModel model;
    model.cashoutPolicy = "accept";
    model.coinRedeem = 1;
    model.sessionsPerDay = {1, 2};
    model.sessionMinutes = {2, 3};
    model.ship = 1;
    Run(root / "out", model, 1, 1, start);

    const auto summary = ReadJson(root / "out" / "summary.json");
    EXPECT_EQ(summary["players"], kPlayers);
    EXPECT_EQ(summary["days"], kDays);
    EXPECT_GT(summary["moves"].get<int>(), 0);
    EXPECT_TRUE(summary["violations"].is_array());
    EXPECT_TRUE(summary["violations"].empty()) << summary["violations"].dump(1);
    EXPECT_TRUE(summary.contains("median_days_to_200") && summary.contains("ads_per_dollar"));
    EXPECT_EQ(summary["median_days_to_200"], 1.0);
    for (const char* file : {"days.csv", "days.json", "players.csv", "report.html"})
        EXPECT_GT(fs::file_size(root / "out" / file), 0u) << file;

    const auto rows = ReadCsv(root / "out" / "players.csv");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPlayers));
    long videosCounted = 0, shipViews = 0;
    double paidOut = 0;
    for (const auto& row : rows) {
        const std::string who = "player " + row.at("player");
        const fs::path data = root / "data" / ("p" + row.at("player"));
        DataPath::SetDataDirectory(data.string());
        const PlayerData saved = SaveData::LoadPlayerData();
        EXPECT_NEAR(std::stod(row.at("coins_held")), saved.coin, 0.5) << who;
        EXPECT_NEAR(std::stod(row.at("cash_held")), saved.paypal, 0.005) << who;
        EXPECT_EQ(std::stoi(row.at("days_played")), kDays);
        EXPECT_EQ(saved.gameDays, startDays + kDays) << who;
        for (const auto& [counter, views] : sim::AdViewCounters(saved)) {
            const auto cell = row.find("videos_" + counter);
            const int start = counter == "AdViewsCoin" ? startAds : 0;
            EXPECT_EQ(cell == row.end() ? 0 : std::stoi(cell->second), views - start) << counter << " of " << who;
        }
        videosCounted += std::stol(row.at("videos"));
        shipViews += saved.spaceShipPaypalAdViews;

        int requests = 0, accepted = 0;
        double amount = 0, gold = 0;
        std::ifstream ledger(data / "velkra-cashout-ledger.jsonl");
        for (std::string line; std::getline(ledger, line);) {
            const auto j = nlohmann::json::parse(line);
            ++requests;
            if (!j["accepted"]) continue;
            ++accepted;
            const double price = j["gear"].value("gold", 0.0);
            if (price > 0) gold += price;
            else amount += j["amount"].get<double>();
        }
        EXPECT_GE(accepted, 1) << who;
        EXPECT_EQ(std::stoi(row.at("withdrawals_requested")), requests) << who;
        EXPECT_EQ(std::stoi(row.at("withdrawals_accepted")), accepted) << who;
        EXPECT_NEAR(std::stod(row.at("cash_paid_out")), amount, 0.005) << who;
        EXPECT_NEAR(std::stod(row.at("coins_paid_out")), gold, 0.5) << who;
        EXPECT_GE(gold, 48000) << who << " redeemed on fewer than two occasions";
        EXPECT_EQ(SaveData::LoadWithdrawalRecordData().size(), static_cast<std::size_t>(accepted)) << who;
        paidOut += amount;
    }
    EXPECT_EQ(summary["videos"].get<long>(), videosCounted);
    EXPECT_NEAR(summary["cash_paid_out"].get<double>(), paidOut, 0.01);
    EXPECT_GT(shipViews, 0) << "no player tapped the flying ship";

    // Money paid out by kind: the withdrawals and the redemptions the ledger accepted, in dollars.
    EXPECT_EQ(summary["redemptions"].get<int>() + summary["cash_withdrawals"].get<int>(),
              summary["withdrawals_accepted"].get<int>());
    EXPECT_GE(summary["cash_withdrawals"].get<int>(), kPlayers);
    EXPECT_NEAR(summary["dollars_paid_out"].get<double>(),
                summary["redemption_dollars"].get<double>() + summary["cash_paid_out"].get<double>(), 0.01);
    EXPECT_GT(summary["redemption_dollars"].get<double>(), 0);
    EXPECT_FALSE(summary["ads_per_paid_dollar_by_week"].empty());
    // Revenue by the model's prices, beside what was paid.
    const auto& revenue = summary["revenue"];
    EXPECT_NEAR(revenue["total"].get<double>(),
                summary["videos"].get<double>() * model.revenueRewardedVideo +
                    summary["interstitials"].get<double>() * model.revenueInterstitial +
                    summary["offers_completed"].get<double>() * model.revenueOffer,
                1e-6);
    EXPECT_NEAR(revenue["margin"].get<double>(), revenue["total"].get<double>() - summary["dollars_paid_out"].get<double>(), 1e-6);
    // Qualified from the start, every player meets every requirement of the first gear every day.
    for (const auto& day : ReadJson(root / "out" / "days.json"))
        EXPECT_EQ(day["share_meeting"]["all"], 1.0) << day["day"];
}

// The same seed plays the same game; shards of a run merge into the run itself.
TEST_F(SimRun, ShardsMergeIntoTheWholeRun) {
    sim::PlayerModel model;
    model.sessionsPerDay = {1, 1};
    model.sessionMinutes = {1, 1};
    Run(root / "whole", model);
    Run(root / "one", model, 1, 2);
    Run(root / "two", model, 2, 2);
    std::string error;
    ASSERT_TRUE(sim::MergeShards({root / "one", root / "two"}, root / "merged", error)) << error;

    auto whole = ReadJson(root / "whole" / "summary.json");
    auto joined = ReadJson(root / "merged" / "summary.json");
    for (auto* s : {&whole, &joined}) {
        s->erase("wall_seconds");
        s->erase("peak_rss_mb");
    }
    EXPECT_EQ(whole, joined);
    for (const char* file : {"players.jsonl", "players.csv", "days.csv", "days.json", "report.html"})
        EXPECT_EQ(ReadText(root / "whole" / file), ReadText(root / "merged" / file)) << file;

    EXPECT_FALSE(sim::MergeShards({root / "one"}, root / "bad", error));
    EXPECT_NE(error.find("player 1"), std::string::npos) << error;
    EXPECT_FALSE(sim::MergeShards({root / "one", root / "one", root / "two"}, root / "bad", error));
    EXPECT_NE(error.find("two shards"), std::string::npos) << error;

    // A shard played on other game tables does not merge.
    auto other = ReadJson(root / "two" / "summary.json");
    other["run"]["resources_digest"] = "0123456789abcdef";
    std::ofstream(root / "two" / "summary.json") << other.dump();
    EXPECT_FALSE(sim::MergeShards({root / "one", root / "two"}, root / "bad", error));
    EXPECT_NE(error.find("other game tables"), std::string::npos) << error;
}

}  // namespace
