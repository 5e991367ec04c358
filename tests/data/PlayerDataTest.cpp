/*
 * Pins down the player record: the names, order and types of its fields in the file, the values a
 * new record starts with, and a save and load that changes every field. The first two tests look
 * only at the layout and the struct; the last goes through DataManager and the disk, and so uses
 * the SaveDataTest fixture.
 */
#include <gtest/gtest.h>

#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"

TEST(PlayerData, FileLayoutHasTheFortySevenFieldsInOrder) {
    // The spelling is part of the file format, since members are matched by name on loading.
    // Correcting "reciveSignDays" or "truntableTimes" in the layout would make existing files lose
    // those values.
    const char* names[] = {
        "coin", "paypal", "CurScore", "BestScore", "Composite2048Times", "CutNum", "ResetNum", "createUserDate",
        "cumulativeGameTime", "gameDays", "reciveSignDays", "lastReciveSignDate", "lastSignDate", "isFirstLogin",
        "isFinishedGuide", "isFirstReceiveCoin", "isFirstReceivePaypal", "isOrganic", "giftCoinReceiveTimes",
        "giftCoinCanReceiveTimes", "giftPaypalReceiveTimes", "giftPaypalCanReceiveTimes", "lastCoinCdTime",
        "lastPaypalCdTime", "truntableTimes", "Level", "CurLevelExperienceValue", "CurExperienceValue", "AdViewsCoin",
        "AdViewsPaypal", "coinCardAdViews", "paypalCardAdViews", "spaceShipCoinAdViews", "spaceShipPaypalAdViews",
        "turntableAdViews", "wildAdViews", "fiveCardAdViews", "passCoinDoubleAdViews", "AdViewsRestartGame",
        "AdViewsReset", "AdViewsCut", "AdViewsSignInCoin", "AdViewsOnlineCoin", "curOnlineRewardTimer",
        "isFinishOffers", "isonToggleSound", "isonToggleMusic"};
    auto specs = SaveFormat::PlayerDataLayout().specs();
    // This has to stop the test on a mismatch, because the loop below indexes `names` by the
    // layout's length.
    ASSERT_EQ(specs.size(), 47u);
    for (std::size_t i = 0; i < specs.size(); ++i) EXPECT_EQ(specs[i].name, names[i]) << i;
    // Types: two Singles, then the texts and Booleans where the record has them.
    EXPECT_EQ(specs[0].primitive, nrbf::PrimitiveType::Single);
    // Indexes count from 0: 7 is createUserDate, 13 is isFirstLogin and 46 is the last field,
    // isonToggleMusic.
    EXPECT_EQ(specs[7].type, nrbf::BinaryType::String);
    EXPECT_EQ(specs[13].primitive, nrbf::PrimitiveType::Boolean);
    EXPECT_EQ(specs[46].primitive, nrbf::PrimitiveType::Boolean);
}

TEST(PlayerData, NewRecordHasTheStartValues) {
    // A field missing from a file also keeps its start value, so a change to one of these alters
    // how such files load.
    PlayerData p;
    EXPECT_EQ(p.coin, 0);
    EXPECT_EQ(p.paypal, 0);
    EXPECT_EQ(p.CutNum, 3);
    EXPECT_EQ(p.ResetNum, 3);
    EXPECT_EQ(p.giftCoinCanReceiveTimes, 5);
    EXPECT_EQ(p.giftPaypalCanReceiveTimes, 5);
    EXPECT_EQ(p.truntableTimes, 1);
    EXPECT_EQ(p.Level, 1);
    EXPECT_TRUE(p.isFirstLogin && p.isFirstReceiveCoin && p.isFirstReceivePaypal && p.isOrganic);
    EXPECT_TRUE(p.isonToggleSound && p.isonToggleMusic);
    EXPECT_FALSE(p.isFinishedGuide || p.isFinishOffers);
    EXPECT_TRUE(p.createUserDate.empty() && p.lastSignDate.empty() && p.lastCoinCdTime.empty());
}

TEST_F(SaveDataTest, EveryPlayerFieldSurvivesASaveAndALoad) {
    // Each field away from its start value, by walking the layout.
    PlayerData& p = DataManager::Instance().playerData;
    // Counts fields from 1, which gives each number and text a value of its own, so two swapped
    // fields would show.
    int n = 0;
    for (const auto& f : SaveFormat::PlayerDataLayout().fields()) {
        ++n;
        std::visit(
            [&](auto ptr) {
                using M = std::remove_reference_t<decltype(p.*ptr)>;
                // Field 24 becomes "f24 é", whose last letter takes two bytes in UTF-8, so a
                // length counted in characters would fail. Booleans are flipped. Numbers get n *
                // 100 + 0.25: coin, field 1, becomes 100.25, while CurScore, field 3, is an
                // integer and becomes 300.
                if constexpr (std::is_same_v<M, std::string>) p.*ptr = "f" + std::to_string(n) + " \xC3\xA9";
                else if constexpr (std::is_same_v<M, bool>) p.*ptr = !(p.*ptr);
                else p.*ptr = static_cast<M>(n * 100 + 0.25);
            },
            f.pointer);
    }
    // A copy is needed because `p` refers to the record inside DataManager.
    const PlayerData saved = p;
    ASSERT_TRUE(SaveData::SavePlayerData());
    PlayerData loaded = SaveData::LoadPlayerData();
    EXPECT_EQ(nrbf::writeObject(SaveFormat::PlayerDataLayout(), loaded, SaveFormat::Names),
              nrbf::writeObject(SaveFormat::PlayerDataLayout(), saved, SaveFormat::Names));
    EXPECT_EQ(loaded.coin, 100.25f);
    // The flag starts as true, so false can only have come from the file.
    EXPECT_EQ(loaded.isonToggleMusic, false);
    EXPECT_EQ(loaded.lastPaypalCdTime, "f24 \xC3\xA9");
    EXPECT_EQ(logCount("write data：path：" + DataPath::PlayerDataFilePath() + " , data: PlayerData"), 1);
}
