/*
 * Checks the list of past cash-outs from the stored records to the texts in its rows, and the
 * number helpers for amounts and coin figures. The list tests put records into DataManager, open
 * the list from the PayPal panel and read the rows back, once through a relaunch so that the file
 * is the source. Two of them send a request while the list is closed or waiting, and look at the
 * rows at the next opening.
 */
#include "CashOutWorld.h"
#include "cashout/ItemWithdrawalRecord.h"
#include "cashout/PlainNumber.h"
#include "cashout/UIWithdarwPaypal.h"
#include "cashout/UIWithdrawalRecord.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

namespace {

const char* kList = "UIWithdrawalRecord";

// The id becomes the last digit of the day, so id 2 gives 2026-03-12 and each row has a time of
// its own. Only ids 0 to 9 give a date of the usual length.
WithdrawalRecordInfo Record(int id, const char* account, double amount, int state) {
    return {id, "2026-03-1" + std::to_string(id) + "-09:30:00", account, amount, state};
}

}  // namespace

class WithdrawalRecordTest : public CashOutWorld {
protected:
    // Returns time, account, amount and state for each item the list holds, in that order. Hidden
    // items are included, so a test that cares about visibility has to ask the node itself.
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        for (ItemWithdrawalRecord* item : Find(kList)->getComponent<UIWithdrawalRecord>()->recordItems) {
            engine::Node* n = item->node();
            std::vector<std::string> texts;
            for (const char* name : {"txtWithdrawalTime", "txtPaypalAccount", "txtAmount", "txtState"})
                texts.push_back(n->find(name)->getComponent<engine::Text>()->text);
            rows.push_back(texts);
        }
        return rows;
    }
    // The button belongs to the PayPal panel, so that panel must be open first. The wait lets the
    // card finish scaling in before anything is read.
    void OpenList() {
        Click("UIWithdarwPaypal/BG/btnWithdrawRecord");
        Tick(0.9);
    }
    void CloseList() {
        Click("UIWithdrawalRecord/BG/btnClose");
        Tick(0.9);
    }
};

TEST_F(WithdrawalRecordTest, RowsShowTheRecordsAsTheFileHoldsThem) {
    // Only state 1 reads "in review"; 0 and the unknown 7 share the other text. The amounts show
    // that no needless decimals appear: 5 gives "5$" and 0.5 gives "0.5$".
    DataManager::Instance().allWithdrawalRecordInfo = {Record(0, "pat@mail.com", 5, 0), Record(1, "", 200, 0),
                                                       Record(2, "", 0.5, 1), Record(3, "", 1, 7)};
    ASSERT_TRUE(SaveData::SaveWithdrawalRecordData());
    Relaunch();
    Tick(5.1);
    ASSERT_EQ(DataManager::Instance().allWithdrawalRecordInfo.size(), 4u);
    UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
    Tick(0.1);
    OpenList();
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                          {"2026-03-10-09:30:00", "pat@mail.com", "5$", "Apporved"},
                          {"2026-03-11-09:30:00", "", "200$", "Apporved"},
                          {"2026-03-12-09:30:00", "", "0.5$", "in review"},
                          {"2026-03-13-09:30:00", "", "1$", "Apporved"}}));
    EXPECT_FALSE(Find("UIWithdrawalRecord/BG/GridScroll/trsGrid/ItemRecord")->activeSelf()) << "the template stays hidden";
    EXPECT_EQ(Find("UIWithdrawalRecord/BG")->scale().x, 1.f) << "the card has scaled in";
}

TEST_F(WithdrawalRecordTest, ARequestMadeWhileTheListIsClosedIsAppendedAtTheNextShow) {
    Player().paypal = 200;
    Player().gameDays = 240, Player().Composite2048Times = 0, Player().AdViewsCoin = 10000;
    DataManager::Instance().allWithdrawalRecordInfo = {Record(0, "pat@mail.com", 5, 0)};
    UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
    Tick(0.1);
    OpenList();
    ASSERT_EQ(Rows().size(), 1u);
    CloseList();
    EXPECT_FALSE(Shown(kList));
    // Kept across the close so that the same address at the next opening proves the row was reused
    // and not built again.
    ItemWithdrawalRecord* first = Find(kList)->getComponent<UIWithdrawalRecord>()->recordItems[0];

    auto& panel = *Find("UIWithdarwPaypal")->getComponent<UIWithdarwPaypal>();
    panel.tabButtons.at(0)->onClick.invoke();
    Click("UIWithdarwPaypal/goTask/bgTask/btnTaskCashOut");
    Sdk().Verdict(0, true);
    Tick(0.1);

    UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
    Tick(0.1);
    OpenList();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Find(kList)->getComponent<UIWithdrawalRecord>()->recordItems[0], first) << "the old row is reused";
    EXPECT_EQ(rows[1][1], "");
    EXPECT_EQ(rows[1][2], "200$");
    EXPECT_EQ(rows[1][3], "Apporved");
    // The new record's id continues after the one already there: one record with id 0, so the next
    // gets 1.
    EXPECT_EQ(DataManager::Instance().allWithdrawalRecordInfo[1].id, 1);
}

TEST(PlainNumberTest, TextsAndFigures) {
    EXPECT_EQ(PlainNumber::Text(5.0), "5");
    EXPECT_EQ(PlainNumber::Text(0.5), "0.5");
    EXPECT_EQ(PlainNumber::Text(10.25), "10.25");
    EXPECT_EQ(PlainNumber::Text(12.5f), "12.5");
    EXPECT_EQ(PlainNumber::Text(199.99f), "199.99") << "a float's own shortest digits";
    // Lenient gives 0 for a text that is not a number as a whole, so "2x0" is 0 and not 2. Strict
    // gives no value instead, and takes whole numbers only: "7" passes, "7.0" does not.
    EXPECT_EQ(PlainNumber::Lenient("200"), 200.f);
    EXPECT_EQ(PlainNumber::Lenient("2x0"), 0.f);
    EXPECT_EQ(PlainNumber::Lenient(""), 0.f);
    EXPECT_EQ(PlainNumber::Strict("7"), 7);
    EXPECT_FALSE(PlainNumber::Strict("7.0"));
    EXPECT_FALSE(PlainNumber::Strict(""));
    // The fraction is dropped, not rounded: 24000.9 gives 24000. A value beyond the int range
    // stops at 2147483647, and NaN becomes 0.
    EXPECT_EQ(PlainNumber::CoinFigure(24000.9f), 24000);
    EXPECT_EQ(PlainNumber::CoinFigure(1e12f), 2147483647) << "held within range";
    EXPECT_EQ(PlainNumber::CoinFigure(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A waiting request reads "in review" in the list; refused, its record goes and so does its row.
TEST_F(WithdrawalRecordTest, AWaitingRequestReadsInReviewAndARefusedOneLeavesTheList) {
    Player().paypal = 200;
    Player().gameDays = 240, Player().Composite2048Times = 0, Player().AdViewsCoin = 10000;
    DataManager::Instance().allWithdrawalRecordInfo = {Record(0, "pat@mail.com", 5, 0)};
    UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
    Tick(0.1);
    Find("UIWithdarwPaypal")->getComponent<UIWithdarwPaypal>()->tabButtons.at(0)->onClick.invoke();
    Click("UIWithdarwPaypal/goTask/bgTask/btnTaskCashOut");
    Click("UIWithdarwPaypal/goTask/bgTask/btnCloseTask");
    OpenList();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1][3], "in review");
    CloseList();

    Sdk().Verdict(0, false);
    Tick(0.1);
    OpenList();
    const auto& items = Find(kList)->getComponent<UIWithdrawalRecord>()->recordItems;
    // The item of the removed record stays in the list, so the count is still 2; only its node is
    // switched off.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->node()->activeSelf());
    EXPECT_FALSE(items[1]->node()->activeSelf()) << "the refused request's row is hidden";
}
