/*
 * Drives the coin cash-out panel by presses and typed text, then compares the tips, the balances,
 * the saved files and the requests that reached the SDK object. The fixture delivers a gear list
 * and a player who can afford the cheapest gear; a press on an item opens the dialog, and a press
 * on its button either shows a tip or sends a request. The price leaves the balance at that press,
 * and a verdict then settles the request by its index. Many tests relaunch on the same data
 * folder, so what they find afterwards has come through the files.
 */
#include <optional>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "CashOutWorld.h"
#include "FullDisk.h"
#include "cashout/UIWithdarwCoin.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/UIManager.h"

namespace {

const char* kPanel = "UIWithdarwCoin";
// Ends in a slash because field and button names are appended straight to it; the panel and
// content paths are used whole.
const char* kDialog = "UIWithdarwCoin/goREDEEM/bgREDEEM/";
const char* kContent = "UIWithdarwCoin/BG/objGoods/Viewport/Content";

// Country A, country B, country A again, then a third country with three gears.
const char* kGears = R"([
  {"country": "Aland", "abbr": "AA", "amount": 1, "gold": 24000, "days": 1, "watch": 10},
  {"country": "Bland", "abbr": "BB", "amount": 0.5, "gold": 12000, "days": 2, "watch": 20},
  {"country": "Aland", "abbr": "AX", "amount": 10.25, "gold": 246000, "days": 3, "watch": 30},
  {"country": "Cland", "abbr": "CC", "amount": 2, "gold": 48000},
  {"country": "Cland", "abbr": "CC", "amount": 3, "gold": 72000},
  {"country": "Cland", "abbr": "CC", "amount": 4, "gold": 96000}
])";

}  // namespace

// Shared helpers for the tests below. They look nodes up by path at each call, so the panel has to
// be opened before one of them is used.
class CoinRedemptionTest : public CashOutWorld {
protected:
    // The starting 30000 coins cover the 24000 gear once and leave 6000, too few for a second one.
    // The offers flag is set so that a request passes that check unless a test clears it.
    void SetUp() override {
        CashOutWorld::SetUp();
        ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {std::string(kGears)}));
        Player().coin = 30000;
        Player().isFinishOffers = true;
    }
    void Open() { OpenFromBar("Top/CoinBg/BtnCoin"); }
    UIWithdarwCoin& Panel() { return *Find(kPanel)->getComponent<UIWithdarwCoin>(); }
    engine::Dropdown& Countries() { return *Find("UIWithdarwCoin/BG/Dropdown")->getComponent<engine::Dropdown>(); }
    engine::Node* Item(std::size_t i) { return Find(kContent)->child(i); }
    // Hidden children are skipped because the list reuses its items and only switches off the ones
    // it does not need. The first gear reads "$1 for 24000": the first child's label, " for ",
    // then the second child's label.
    std::vector<std::string> ShownItems() {
        std::vector<std::string> shown;
        engine::Node* content = Find(kContent);
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            engine::Node* item = content->child(i);
            if (item->activeSelf())
                shown.push_back(item->child(0)->child(0)->getComponent<engine::Text>()->text + " for " +
                                item->child(1)->child(0)->getComponent<engine::Text>()->text);
        }
        return shown;
    }
    void PressItem(std::size_t i) { Item(i)->getComponent<engine::Button>()->onClick.invoke(); }
    // Clearing first makes the typed text the whole content, whatever an earlier case left in the
    // field. The text then goes in through type, so the field's own limit and filtering apply to
    // it.
    void Type(const char* field, const std::string& text) {
        auto* input = Find(std::string(kDialog) + field)->getComponent<engine::InputField>();
        input->setText("");
        input->type(text);
    }
    void Emails(const std::string& email, const std::string& confirm) {
        Type("inputEmail", email);
        Type("inputConfirmEmail", confirm);
    }
    // The tip is cleared before the press, so a tip read afterwards belongs to this press and an
    // empty one means that the press said nothing. The dialog keeps its gear and addresses, so
    // calling this again asks for the same gear once more.
    void Redeem() {
        ClearTip();
        Click(std::string(kDialog) + "btnREDEEM");
        Tick(0.1);
    }
    // A redemption of the first gear ($1 for 24000 coins), pressed through the panel.
    void RedeemFirstGear() {
        Open();
        PressItem(0);
        Emails("pat@mail.com", "pat@mail.com");
        Redeem();
    }
    // The key travels inside the gear's JSON as its "request" field. An index past the last
    // request throws, and so does a gear without the field, since a JSON null does not convert to
    // a string; either way the test fails.
    std::string KeyOf(std::size_t request) {
        return nlohmann::json::parse(Sdk().requests().at(request).gearJson)["request"];
    }
    // A new process on the same data folder, with an SDK of its own.
    void RelaunchWithNewSdk() {
        // The SDK object is replaced before the relaunch so that the new run meets the new one.
        // Its request list starts empty, which is why index 0 after a relaunch means the first
        // request of the new run.
        sdk = std::make_shared<CashOutSdk>();
        Relaunch();
    }
    // The start screen is up, the SDK has initialised and sent `gears`.
    void SdkStarts(const std::string& gears = kGears) {
        // A failed ASSERT in this helper ends only the helper, not the test that called it. The
        // init answer has to come before the gear list.
        Tick(5.1);
        ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
        ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {gears}));
    }
    void RelaunchWithGears(const std::string& gears = kGears) {
        RelaunchWithNewSdk();
        SdkStarts(gears);
    }
};

TEST_F(CoinRedemptionTest, GearsAreGroupedByCountryInDeliveryOrderWithTheirFlags) {
    // Six gears give three options in order of first appearance. Aland comes first and keeps the
    // flag AA although its second gear says AX, and its two gears are listed together although
    // Bland's stands between them in the delivery.
    Open();
    const auto& options = Countries().options;
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].text, "Aland");
    EXPECT_EQ(options[0].image, "Image/NationalFlag/AA") << "the abbreviation of the country's first gear";
    EXPECT_EQ(options[1].text, "Bland");
    EXPECT_EQ(options[2].image, "Image/NationalFlag/CC");
    EXPECT_EQ(Panel().selectedCountry, "Aland");
    EXPECT_EQ(ShownItems(), (std::vector<std::string>{"$1 for 24000", "$10.25 for 246000"}));

    // The order of the choices matters: Cland needs three items where Aland had two, so the list
    // has to grow, and going on to Bland with one gear leaves two used items that must be hidden.
    Countries().setValue(2);
    EXPECT_EQ(ShownItems(), (std::vector<std::string>{"$2 for 48000", "$3 for 72000", "$4 for 96000"}));
    Countries().setValue(1);
    EXPECT_EQ(ShownItems(), (std::vector<std::string>{"$0.5 for 12000"})) << "the other items stay hidden";

    // The reused first item now stands for Bland's gear only.
    PressItem(0);
    ASSERT_TRUE(Panel().redeemGear);
    EXPECT_EQ(Panel().redeemGear->country, "Bland");
    EXPECT_TRUE(Shown("UIWithdarwCoin/goREDEEM"));
    EXPECT_EQ(TextAt(std::string(kDialog) + "ImgPaypal/txtREDEEMPaypal"), "$0.5");
    EXPECT_EQ(TextAt(std::string(kDialog) + "bgCoin/txtRedeemCoin"), "12000");
}

// With 30000 coins Aland's $1 (24000) is in reach and its $10.25 (246000) is not: that one looks
// locked, and pressing it still opens nothing but the explanation.
TEST_F(CoinRedemptionTest, GearsOutOfReachLookLocked) {
    Open();
    // An item counts as locked only when its image is greyed and its lock picture is on.
    const auto locked = [this](std::size_t i) {
        return Item(i)->getComponent<engine::Image>()->greyed && Item(i)->find("imgLock")->activeSelf();
    };
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(1));
    // Leaving Aland and coming back lists its gears anew, this time against a balance of 0, so
    // even the 24000 gear is out of reach.
    Player().coin = 0;
    Countries().setValue(1);
    Countries().setValue(0);
    EXPECT_TRUE(locked(0)) << "listed again for fewer coins";
}

TEST_F(CoinRedemptionTest, AnEmptyGearListLeavesNoOptionsAndNoItems) {
    // This second answer takes the place of the list that the fixture delivered, and it arrives
    // before the panel is opened.
    ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {std::string("[]")}));
    Open();
    EXPECT_TRUE(Countries().options.empty());
    EXPECT_TRUE(ShownItems().empty());
    Click("UIWithdarwCoin/BG/btnExplain");
    EXPECT_TRUE(Shown("UIWithdarwCoin/PanelExplain")) << "the rest of the panel works";
}

TEST_F(CoinRedemptionTest, EachCheckOfARequestStopsItWithItsTip) {
    Open();
    // Each row breaks one condition and keeps the others good. The balance is compared with its
    // fraction: 23999.5 is below 24000 and is refused, although rounding would let it pass. The
    // last two rows follow rows that marked a field and expect no mark, so they also show that an
    // old mark is taken away when the addresses are fine.
    const struct {
        const char* what;
        std::string email, confirm;
        float coin;
        bool finishedOffers;
        std::string tip;
        const char* marked;  // the field marked as at fault, or ""
    } cases[] = {
        {"confirmation differs in case", "Pat@mail.com", "pat@mail.com", 30000, true, "Email error", "inputConfirmEmail"},
        {"no dot after the at sign", "pat@mail", "pat@mail", 30000, true, "Email error", "inputEmail"},
        {"two at signs", "pat@@mail.com", "pat@@mail.com", 30000, true, "Email error", "inputEmail"},
        {"empty", "", "", 30000, true, "Email error", "inputEmail"},
        {"half a coin short", "pat@mail.com", "pat@mail.com", 23999.5f, true, "You need 24000 coins to cash out", ""},
        {"no offer finished", "pat@mail.com", "pat@mail.com", 30000, false,
         "Request to cash out after finshing 1 task in offers", ""},
    };
    // An unmarked field has full green; the mark lowers that channel, so a value under 1 is enough
    // to recognise it.
    const auto marked = [this](const char* field) {
        return Find(std::string(kDialog) + field)->getComponent<engine::Image>()->color.g < 1;
    };
    // The dialog is opened once, while 30000 coins are there, and stays open for all rows. The
    // balance and the offers flag are therefore judged at the press on the button, not when the
    // dialog opened.
    PressItem(0);
    for (const auto& c : cases) {
        Emails(c.email, c.confirm);
        Player().coin = c.coin;
        Player().isFinishOffers = c.finishedOffers;
        Redeem();
        EXPECT_EQ(Tip(), c.tip) << c.what;
        for (const char* field : {"inputEmail", "inputConfirmEmail"})
            EXPECT_EQ(marked(field), std::string(c.marked) == field) << c.what << ": " << field;
    }
    EXPECT_TRUE(Sdk().requests().empty()) << "nothing is sent";
}

TEST_F(CoinRedemptionTest, ThePressTakesThePriceAndSavesARecordInReviewWhichAnAcceptanceApproves) {
    // The fraction shows where rounding happens: the request carries 24000, the balance keeps
    // 24000.75 - 24000 = 0.75, and the label later shows that as 0. A float holds these values
    // exactly.
    Player().coin = 24000.75f;
    Player().gameDays = 4;
    Player().AdViewsCoin = 17;
    Open();
    Tick(0.5);
    PressItem(1);  // gear A2, then close and pick A1: only the last opened gear is asked for
    Click(std::string(kDialog) + "btnCloseREDEEM");
    PressItem(0);
    Emails("pat@mail.com", "pat@mail.com");
    Redeem();
    EXPECT_EQ(Tip(), "");
    const auto requests = Sdk().requests();
    ASSERT_EQ(requests.size(), 1u);
    // Read from the stored requests, not from what the SDK received; the JSON comparison below
    // then proves that both hold the same key.
    const std::string key = DataManager::Instance().sentCashOuts.requests.at(0).key;
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{16}-1"))) << key << ": the install's part and the first count";
    // Both sides are parsed before they are compared, so field order and spacing do not count. The
    // request must hold the gear's own fields unchanged plus the key, and nothing else.
    EXPECT_EQ(nlohmann::json::parse(requests[0].gearJson),
              nlohmann::json::parse(R"({"country":"Aland","abbr":"AA","amount":1,"gold":24000,"days":1,"watch":10,"request":")" +
                                    key + "\"}"));
    EXPECT_EQ(requests[0].coin, 24000) << "the balance at the press, the fraction dropped";
    EXPECT_EQ(requests[0].days, 4);
    EXPECT_EQ(requests[0].adViews, 17);
    EXPECT_EQ(requests[0].amount, 1.0);

    // Before the request left, the coins were taken and the record stored in review, both saved.
    EXPECT_FLOAT_EQ(Player().coin, 0.75f);
    // The balance and the record are read back from the files while the request still waits. If
    // only one of them were saved by then, a process ending here would leave coins taken without a
    // record, or a record without its price.
    EXPECT_FLOAT_EQ(SaveData::LoadPlayerData().coin, 0.75f);
    auto saved = SaveData::LoadWithdrawalRecordData();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, 0);
    EXPECT_EQ(saved[0].time, DateText::Now());
    EXPECT_EQ(saved[0].account, "pat@mail.com");
    EXPECT_EQ(saved[0].amount, 1.0);
    // State 1 is a request in review; the acceptance below turns the same record to 0 and adds no
    // second one.
    EXPECT_EQ(saved[0].state, 1);

    Sdk().Verdict(0, true);
    EXPECT_FLOAT_EQ(Player().coin, 0.75f) << "nothing more is taken";
    saved = SaveData::LoadWithdrawalRecordData();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].state, 0) << "approved, and saved";
    EXPECT_FLOAT_EQ(SaveData::LoadPlayerData().coin, 0.75f);

    Tick(0.1);
    EXPECT_EQ(Tip(), "Request accepted: your payment is on its way") << "the acceptance is told";
    Tick(0.9);
    EXPECT_EQ(TextAt("UIWithdarwCoin/BG/CoinBg/txtCoin"), "0") << "the balances follow at once";
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "0");
    EXPECT_TRUE(Shown("UIWithdarwCoin/goREDEEM")) << "the dialog stays open";
}

TEST_F(CoinRedemptionTest, ARefusalGivesTheCoinsBackAndRemovesTheRecordSavedAndSaysNothing) {
    Open();
    PressItem(0);
    Emails("pat@mail.com", "pat@mail.com");
    Redeem();
    // The press took 30000 - 24000 = 6000, and the refusal adds the 24000 back. The record is
    // removed, not given another state, so both the list in memory and the file end up empty.
    EXPECT_EQ(Player().coin, 6000);
    Sdk().Verdict(0, false);
    EXPECT_EQ(Player().coin, 30000);
    EXPECT_TRUE(DataManager::Instance().allWithdrawalRecordInfo.empty());
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 30000);
    EXPECT_TRUE(SaveData::LoadWithdrawalRecordData().empty());
    Tick(0.5);
    EXPECT_EQ(Tip(), "");

    Redeem();  // in the same second: a new request, under a key of its own
    ASSERT_EQ(Sdk().requests().size(), 2u);
    EXPECT_NE(nlohmann::json::parse(Sdk().requests()[1].gearJson)["request"],
              nlohmann::json::parse(Sdk().requests()[0].gearJson)["request"]);
}

TEST_F(CoinRedemptionTest, RequestsWaitingTogetherNeverSpendMoreCoinsThanThereAre) {
    // The balance runs 50000, 26000, 2000, and the third press is turned away. Refusing request 1
    // brings it to 26000, the next press to 2000 again, and the two acceptances take nothing more.
    Player().coin = 50000;
    Open();
    PressItem(0);
    Emails("pat@mail.com", "pat@mail.com");
    Redeem();
    Redeem();  // 24000 are taken: 26000 cover a second one
    Redeem();
    EXPECT_EQ(Tip(), "You need 24000 coins to cash out") << "the third would need coins the first two took";
    ASSERT_EQ(Sdk().requests().size(), 2u);

    Sdk().Verdict(1, false);  // the refused one frees its coins
    Redeem();
    EXPECT_EQ(Sdk().requests().size(), 3u);
    // Verdicts go by the order of sending, not by what is still waiting: 0 is the first press, and
    // 2 is the one made after the refusal of 1.
    Sdk().Verdict(0, true);
    Sdk().Verdict(2, true);
    EXPECT_EQ(Player().coin, 2000);
    EXPECT_EQ(DataManager::Instance().allWithdrawalRecordInfo.size(), 2u);
    // A set drops duplicates, so its size equals the number of requests only if no two share a
    // key.
    std::set<std::string> keys;
    for (const auto& request : Sdk().requests()) keys.insert(nlohmann::json::parse(request.gearJson)["request"]);
    EXPECT_EQ(keys.size(), 3u) << "the one pressed after the refusal has a key of its own";
}

TEST_F(CoinRedemptionTest, AHostileAddressIsCutAtTheFieldsLimitAndRejected) {
    Open();
    PressItem(0);
    // The field keeps the first 254 characters, all of them the letter a, so the at sign and the
    // domain at the end are cut off and the e-mail check fails.
    const std::string flood = std::string(100000, 'a') + "@mail.com";
    Emails(flood, flood);
    auto* input = Find(std::string(kDialog) + "inputEmail")->getComponent<engine::InputField>();
    EXPECT_EQ(input->text().size(), 254u);
    Redeem();
    EXPECT_EQ(Tip(), "Email error") << "what is left has no domain";
    // Retyping replaces the flood. The field drops the line break, so a plain valid address
    // remains and is sent; the count of 1 also confirms that the flood was not.
    Emails("pat@mail.com\n", "pat@mail.com\n");
    Redeem();
    EXPECT_EQ(Sdk().requests().size(), 1u) << "a typed line break is not part of the address";
}

TEST_F(CoinRedemptionTest, TheCashGroupAndTheOffersHintFollowTheOrganicFlagAndTheBalance) {
    // The cash group depends on the organic flag alone. The hint needs a player who is not organic
    // and a cash balance below 150: 149.99 shows it, exactly 150 does not, and an organic player
    // with 10 sees neither.
    const struct {
        bool organic;
        float paypal;
        bool cash, hint;
    } cases[] = {{false, 149.99f, true, true}, {false, 150, true, false}, {true, 10, false, false}};
    Open();
    for (const auto& c : cases) {
        Player().isOrganic = c.organic;
        Player().paypal = c.paypal;
        // Setting the fields is followed by the event, and the open panel then shows the new state
        // without being closed and opened again.
        EventManager::DispatchEvent(EventName::IsOrganic);
        EXPECT_EQ(Shown("UIWithdarwCoin/BG/PaypalBg"), c.cash) << c.organic << " " << c.paypal;
        EXPECT_EQ(Shown("UIWithdarwCoin/BG/btnOffers/txtOffersTips"), c.hint) << c.organic << " " << c.paypal;
    }
}

TEST_F(CoinRedemptionTest, TheButtonsOfThePanel) {
    Open();
    Click("UIWithdarwCoin/BG/btnWithdrawRecord");
    Tick(0.1);
    EXPECT_EQ(Tip(), "No Withdrawal record");
    EXPECT_FALSE(Shown("UIWithdrawalRecord"));

    Click("UIWithdarwCoin/BG/btnExplain");
    EXPECT_TRUE(Shown("UIWithdarwCoin/PanelExplain"));
    Click("UIWithdarwCoin/PanelExplain/Panel/btnClose");
    EXPECT_FALSE(Shown("UIWithdarwCoin/PanelExplain"));

    // Counted just before the closing press, so advertisements shown earlier do not enter the
    // comparison.
    const auto interstitials = sdk->count("ShowInterstitialAd");
    Click("UIWithdarwCoin/BG/btnClose");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(sdk->count("ShowInterstitialAd"), interstitials) << "closing shows no advertisement";

    Open();
    Click("UIWithdarwCoin/BG/btnOffers");
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM ClickWithdrawCoinOffers 1"), events.end());
}

// A request whose answer was lost with the process (its record saved in review) is asked about again
// under its key once the next run has the gear list; the answer then settles it as any answer does.
TEST_F(CoinRedemptionTest, ARequestLeftInReviewIsAskedAboutAgainAfterARelaunchAndSettledOnce) {
    for (const bool accepted : {true, false}) {
        // The accepted pass leaves a record and 6000 coins behind. Both are reset here, or the
        // second pass would start with a record too many and too few coins for the gear.
        DataManager::Instance().allWithdrawalRecordInfo.clear();
        Player().coin = 30000;
        Open();
        PressItem(0);
        Emails("pat@mail.com", "pat@mail.com");
        Redeem();
        ASSERT_EQ(Sdk().requests().size(), 1u);
        const std::string firstGear = Sdk().requests()[0].gearJson;

        sdk = std::make_shared<CashOutSdk>();
        Relaunch();
        Tick(5.1);
        // The two start answers are given one by one here, because the test has to look between
        // them: after init alone no request may have gone out.
        ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
        EXPECT_TRUE(Sdk().requests().empty()) << "nothing is asked before the gear list is in";
        ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {std::string(kGears)}));
        ASSERT_EQ(Sdk().requests().size(), 1u);
        EXPECT_EQ(Sdk().requests()[0].gearJson, firstGear) << "the same request, under the same key";
        EXPECT_EQ(Player().coin, 6000);
        // The same gear list arrives a second time while the request still waits; the count must
        // stay at 1.
        ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {std::string(kGears)}));
        EXPECT_EQ(Sdk().requests().size(), 1u) << "a request awaiting its answer is not asked about twice";

        Sdk().Verdict(0, accepted);
        const auto records = SaveData::LoadWithdrawalRecordData();
        // The price was taken before the relaunch, so an acceptance leaves 6000 in the file and a
        // refusal pays 24000 back to make 30000.
        EXPECT_EQ(SaveData::LoadPlayerData().coin, accepted ? 6000 : 30000) << accepted;
        ASSERT_EQ(records.size(), accepted ? 1u : 0u) << accepted;
        if (accepted) {
            EXPECT_EQ(records[0].state, 0);
        }
        // The opposite verdict for the same request. If it were acted on, an accepted request
        // would be refunded, or a refused one would come back as paid.
        Sdk().Verdict(0, !accepted);
        EXPECT_EQ(Player().coin, accepted ? 6000 : 30000) << "a second answer to a settled request changes nothing";
        Tick(0.5);
        sdk = std::make_shared<CashOutSdk>();
        Relaunch();
        Tick(5.1);
        ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
        ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {std::string(kGears)}));
        EXPECT_TRUE(Sdk().requests().empty()) << "a settled request is never asked about again";
    }
}

// One spendable balance: coins a waiting redemption took are not there for the prop offer either,
// so no order of presses and answers takes the coins below zero.
TEST_F(CoinRedemptionTest, CoinsAWaitingRedemptionTookCannotBuyAProp) {
    // The redemption leaves 24100 - 24000 = 100, less than the 200 that the built-in table asks
    // for prop 2. Counted with the waiting coins the balance would cover it, so the offer has to
    // look at what is left.
    Player().coin = 24100;
    Player().CutNum = 0;
    Open();
    PressItem(0);
    Emails("pat@mail.com", "pat@mail.com");
    Redeem();
    ASSERT_EQ(Sdk().requests().size(), 1u);
    Click(std::string(kDialog) + "btnCloseREDEEM");
    Click("UIWithdarwCoin/BG/btnClose");
    for (int press = 0; press < 3; ++press) {
        UIManager::Instance()->ShowPropTips(2);
        Tick(1);
        ClearTip();
        Click("UIPropTips/BG/btnBuy");
        Tick(1);
        EXPECT_EQ(Tip(), "insufficient coins");
    }
    Sdk().Verdict(0, true);
    Tick(1);
    EXPECT_EQ(Player().coin, 100);
    EXPECT_EQ(Player().CutNum, 0);
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 100);
}

// The SDK answers before the first frame (as with no init delay): the records are not loaded yet,
// and the ask-again waits for them.
TEST_F(CoinRedemptionTest, ARequestInReviewIsAskedAgainWhenTheSdkAnswersBeforeTheRecordsAreLoaded) {
    RedeemFirstGear();
    ASSERT_EQ(Sdk().requests().size(), 1u);
    const std::string first = Sdk().requests()[0].gearJson;
    RelaunchWithNewSdk();
    // No time passes between the relaunch and these two answers, which is what puts them ahead of
    // the loading of the records; the first Tick comes only after them.
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
    ASSERT_TRUE(sdk->answer("GetGoldCashOut", "onResult", {std::string(kGears)}));
    EXPECT_TRUE(Sdk().requests().empty()) << "the records are not loaded yet";
    Tick(0.1);
    ASSERT_EQ(Sdk().requests().size(), 1u) << "asked once they are";
    EXPECT_EQ(Sdk().requests()[0].gearJson, first);
    Sdk().Verdict(0, false);
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 30000);
}

// The gear's price moved between the launches: a refusal gives back what the press took, and the
// ask-again sends the figures the first ask sent.
TEST_F(CoinRedemptionTest, ARequestAskedAgainAfterAPriceChangeGoesWithItsOwnFiguresAndGivesBackWhatItTook) {
    // One price above and one below the 24000 that were taken. A refund at the new price would end
    // at 6000 + 30000 = 36000 or 6000 + 18000 = 24000; only the stored price gives 30000.
    for (const char* price : {"30000", "18000"}) {
        SCOPED_TRACE(price);
        Player().coin = 30000;
        RedeemFirstGear();
        ASSERT_EQ(Sdk().requests().size(), 1u);
        // Copied, because the relaunch below replaces the SDK object whose list it comes from.
        const CashOutSdk::Request first = Sdk().requests()[0];
        EXPECT_EQ(first.coin, 30000) << "the balance before the take";

        std::string moved = kGears;
        // The first match is the price of Aland's $1 gear; 246000 does not contain these five
        // digits in a row. The new price has five digits too, and the rest of the list stays as it
        // was.
        moved.replace(moved.find("24000"), 5, price);
        RelaunchWithGears(moved);
        ASSERT_EQ(Sdk().requests().size(), 1u);
        const CashOutSdk::Request again = Sdk().requests()[0];
        EXPECT_EQ(again.gearJson, first.gearJson);
        // By now the balance is 6000, so an equal figure of 30000 can only come from what was
        // stored with the request at the press.
        EXPECT_EQ(again.coin, first.coin);
        EXPECT_EQ(again.days, first.days);
        EXPECT_EQ(again.adViews, first.adViews);
        EXPECT_EQ(again.amount, first.amount);
        Sdk().Verdict(0, false);
        EXPECT_EQ(Player().coin, 30000) << "the 24000 taken come back, not today's price";
        EXPECT_EQ(SaveData::LoadPlayerData().coin, 30000);
        RelaunchWithGears();  // the prices of the test again
    }
}

// A request refused and removed, a relaunch, and a new request in the same second: the new one
// has a key of its own (the install's part, the next count), never the old one's.
TEST_F(CoinRedemptionTest, ARequestKeyIsNeverUsedAgainAfterARefusalAndARelaunch) {
    RedeemFirstGear();
    const std::string first = KeyOf(0);
    Sdk().Verdict(0, false);
    RelaunchWithGears();
    Player().coin = 30000;
    Player().isFinishOffers = true;
    RedeemFirstGear();
    ASSERT_EQ(Sdk().requests().size(), 1u);
    const std::string second = KeyOf(0);
    EXPECT_NE(second, first);
    // The first 17 characters are the 16 hex digits and the dash; what follows is the count. It
    // goes from 1 to 2 although the first request was refused and its record removed, so the count
    // does not depend on the records that are left.
    EXPECT_EQ(second.substr(0, 17), first.substr(0, 17)) << "the install's part is kept in the data folder";
    EXPECT_EQ(first.substr(17), "1");
    EXPECT_EQ(second.substr(17), "2");
}

// A refusal whose save fails on a full disk: memory keeps the refund and the player is told; no
// later save (the quit's) lets the player file disagree with the records, so the refund is paid
// once, whether the disk is back by the quit or only by the next launch.
TEST_F(CoinRedemptionTest, ARefusalThatCannotBeSavedIsPaidOnceWhateverTheQuitSaves) {
    for (const bool diskBackAtQuit : {true, false}) {
        SCOPED_TRACE(diskBackAtQuit ? "the disk is back at the quit" : "the disk is full until the next launch");
        Player().coin = 30000;
        Player().isFinishOffers = true;
        RedeemFirstGear();
        ASSERT_EQ(Sdk().requests().size(), 1u);
        // Held in an optional so that the full disk can be ended at a chosen moment with reset;
        // otherwise it lasts until the end of the pass.
        std::optional<FullDisk> disk(std::in_place);
        Sdk().Verdict(0, false);
        EXPECT_EQ(Player().coin, 30000) << "memory keeps the refund";
        EXPECT_EQ(SaveData::LoadPlayerData().coin, 6000);
        Tick(0.1);
        EXPECT_EQ(Tip(), "Could not save");
        // With the disk back, the quit writes the refunded 30000 and the files no longer hold the
        // request, so the next run asks nothing. With the disk still full, the files keep 6000 and
        // the record; the next run asks again and the second refusal makes 6000 + 24000 = 30000.
        if (diskBackAtQuit) disk.reset();
        RelaunchWithNewSdk();  // the quit saves the player file
        // Does nothing if the disk is back already. It has to come before the SDK starts, since a
        // refund given in the new run must reach the file.
        disk.reset();
        SdkStarts();
        const bool askedAgain = !Sdk().requests().empty();
        EXPECT_EQ(askedAgain, !diskBackAtQuit) << "asked again only while the files still hold the request";
        if (askedAgain) Sdk().Verdict(0, false);  // the ledger's verdict, given again
        EXPECT_EQ(Player().coin, 30000);
        EXPECT_EQ(SaveData::LoadPlayerData().coin, 30000);
        EXPECT_TRUE(SaveData::LoadWithdrawalRecordData().empty());
    }
}
