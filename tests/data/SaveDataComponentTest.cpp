/*
 * Runs SaveData as a component in a scene and follows the app's life: creation loads the player
 * record, the first tick loads the lists, and focus loss, the back key and destruction save. The
 * console commands are tested against the same state. DataManager is shared by the whole process,
 * so tests change it directly and then read the files back to see what was saved.
 */
#include "SaveDataFixture.h"
#include "data/DataCommands.h"
#include "data/SaveData.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"

// SaveData in a scene whose platform gives the data directory, as the app builds it.
class SaveDataComponentTest : public SaveDataTest {
protected:
    void SetUp() override {
        SaveDataTest::SetUp();
        // The fixture has already set the directory. It is cleared so that a correct path later on
        // proves the component fetched it from the platform.
        DataPath::SetDataDirectory("");  // the component takes it from the platform
        platform = std::make_unique<engine::Platform>(dir);
        scene = std::make_unique<engine::Scene>(engine::SceneServices{nullptr, nullptr, nullptr, platform.get()});
    }

    void TearDown() override {
        // The scene goes before the base teardown, since destroying it saves the player file and
        // that needs the data directory still set and present.
        scene.reset();
        SaveDataTest::TearDown();
    }

    SaveData* create() { return scene->createNode("SaveData")->addComponent<SaveData>(); }

    bool exists(const char* name) const { return std::filesystem::exists(dir + "/" + name); }

    // Declared before the scene and therefore destroyed after it, because the scene is given a
    // plain pointer to the platform.
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(SaveDataComponentTest, FirstStartBuildsTheDefaultsAndWritesNoFile) {
    create();
    EXPECT_TRUE(DataManager::Instance().playerData.isonToggleMusic) << "the record is loaded at creation";
    EXPECT_EQ(DataPath::DataDirectory(), dir);
    auto& dm = DataManager::Instance();
    EXPECT_TRUE(dm.allTaskInfo.empty()) << "lists are loaded before the first frame, not at creation";
    scene->tick(0.016f);
    EXPECT_EQ(dm.allTaskInfo.size(), 8u);
    EXPECT_EQ(dm.allOnlineRewardInfo.size(), 4u);
    EXPECT_EQ(dm.allShopItem.size(), 2u);
    EXPECT_TRUE(dm.allWithdrawalRecordInfo.empty());
    // The defaults exist in memory only; loading and filling the lists must not write them to
    // disk.
    EXPECT_FALSE(exists("PlayerData.txt") || exists("TaskData.txt") || exists("OnlineRewardData.txt") ||
                 exists("WithdrawalRecordData.txt"));
}

TEST_F(SaveDataComponentTest, ANewStartRestoresTheSavedState) {
    // No component exists yet to set the directory, and the saves below need one.
    DataPath::SetDataDirectory(dir);
    auto& dm = DataManager::Instance();
    dm.playerData.coin = 250;
    // Fills in the default tasks, so that there is an entry 0 to change.
    dm.GetAllTask();
    dm.allTaskInfo[0].state = 2;
    dm.allOnlineRewardInfo = {{0, 20, "x20", 600, 1}};
    dm.allWithdrawalRecordInfo = {{0, "2026-01-01-00:00:00", "", 5, 0}};
    SaveData::SavePlayerData();
    SaveData::SaveTaskData();
    SaveData::SaveOnlineRewardData();
    SaveData::SaveWithdrawalRecordData();
    // `dm` refers to the shared instance, so this resets it in place. Whatever the checks below
    // find must have come from the files.
    dm = DataManager();

    create();
    scene->tick(0.016f);
    EXPECT_EQ(dm.playerData.coin, 250);
    EXPECT_EQ(dm.allTaskInfo[0].state, 2);
    ASSERT_EQ(dm.allOnlineRewardInfo.size(), 1u);  // a saved list is kept as it is
    EXPECT_EQ(dm.allOnlineRewardInfo[0].state, 1);
    EXPECT_EQ(dm.allWithdrawalRecordInfo.size(), 1u);
}

TEST_F(SaveDataComponentTest, FocusLossAndDestroySaveThePlayerFile) {
    create();
    scene->tick(0.016f);
    // Gaining focus must not save; only losing it does.
    scene->setFocus(true);
    EXPECT_FALSE(exists("PlayerData.txt"));
    DataManager::Instance().playerData.coin = 7;
    scene->setFocus(false);
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 7);
    // Changed after the save on focus loss left 7 in the file, so an 8 on disk can only come from
    // the destruction of the scene.
    DataManager::Instance().playerData.coin = 8;
    scene.reset();
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 8);
}

TEST_F(SaveDataComponentTest, OnePressOfTheBackKeySavesAndQuits) {
    create();
    scene->tick(0.016f);
    // Ticks without a key press must not ask to quit.
    scene->tick(0.016f);
    EXPECT_FALSE(platform->quitRequested());
    // Set after the load and before the key press, so finding 99 in the file shows that quitting
    // saved the current state.
    DataManager::Instance().playerData.CurScore = 99;
    scene->input().keyDown(engine::Key::Back);
    scene->tick(0.016f);
    EXPECT_TRUE(platform->quitRequested());
    EXPECT_EQ(SaveData::LoadPlayerData().CurScore, 99);
}

TEST_F(SaveDataComponentTest, ConsoleReadsAndSetsThePlayerAndTheLists) {
    engine::Console console;
    registerDataCommands(console);
    create();
    scene->tick(0.016f);

    auto player = console.execute("player");
    ASSERT_TRUE(player["ok"]) << player.dump();
    EXPECT_EQ(player["player"].size(), 47u);
    EXPECT_EQ(player["player"]["CutNum"], 3);
    EXPECT_EQ(player["player"]["isOrganic"], true);
    EXPECT_EQ(player["player"]["lastSignDate"], "");

    // 12.5 has an exact binary form, so the float stored and the number in the reply compare
    // equal.
    EXPECT_EQ(console.execute("set coin 12.5")["value"], 12.5);
    EXPECT_EQ(console.execute("set isOrganic false")["value"], false);
    // The text value is the rest of the line as typed: the double space inside and the space at
    // the end are kept.
    EXPECT_EQ(console.execute("set lastSignDate two  words ")["value"], "two  words ");
    EXPECT_EQ(console.execute("set ResetNum -4")["value"], -4);
    // In turn: not a number, a fraction for an integer, a value beyond 32 bits, a word other than
    // true or false, an unknown field, and no arguments.
    for (const char* bad : {"set coin abc", "set ResetNum 1.5", "set ResetNum 99999999999", "set isOrganic yes",
                            "set nosuch 1", "set"}) {
        EXPECT_FALSE(console.execute(bad)["ok"]) << bad;
    }
    // The values set earlier still stand, so the refused commands for these fields changed
    // nothing.
    EXPECT_EQ(DataManager::Instance().playerData.coin, 12.5f);
    EXPECT_EQ(DataManager::Instance().playerData.ResetNum, -4);

    auto tasks = console.execute("tasks");
    ASSERT_EQ(tasks["tasks"].size(), 8u);
    EXPECT_EQ(tasks["tasks"][1]["missionDetails"], "Use the item +10");
    EXPECT_EQ(console.execute("onlinerewards")["onlinerewards"][3]["targetTime"], 5400);
    // An empty list has to come back as an empty array, not as null.
    EXPECT_EQ(console.execute("records")["records"], nlohmann::json::array());

    EXPECT_TRUE(console.execute("save")["ok"]);
    EXPECT_EQ(SaveData::LoadPlayerData().lastSignDate, "two  words ");
    EXPECT_TRUE(exists("TaskData.txt") && exists("OnlineRewardData.txt") && exists("WithdrawalRecordData.txt"));
}

// The SDK may answer its initialisation before the player file is loaded: the answer holds.
TEST_F(SaveDataComponentTest, AnInitialisationResultFromBeforeTheLoadIsKept) {
    // Set by hand only to put a file with the flag true on disk, then cleared again for the
    // component to set.
    DataPath::SetDataDirectory(dir);
    auto& dm = DataManager::Instance();
    dm.playerData.isOrganic = true;
    ASSERT_TRUE(SaveData::SavePlayerData());
    DataPath::SetDataDirectory("");
    dm.playerData.isOrganic = false;
    // The early answer is held apart from the record, so it can be applied over the true that the
    // load brings from the file.
    dm.organicResult = false;
    create();
    EXPECT_FALSE(dm.playerData.isOrganic);

    // With the answer emptied, a second component loads the same file again. Nothing has saved in
    // between, so it still says true.
    dm.organicResult.reset();
    create();
    EXPECT_TRUE(dm.playerData.isOrganic) << "without a result the saved flag stands";
}
