/*
 * Clears the panels that block the player and makes the round of the start screen's rewards.
 * VisitRewards draws what this visit wants and opens panels through OpenFromBar, which hands over
 * to ResolvePanels. That loop asks TopPanel for the path of the panel on top and passes it to
 * Answer until none is left or the day has stopped. An answer is a single move, so a dialogue of
 * several steps, such as a cash-out, is spread over several passes. Member flags such as
 * cashoutTried_ carry its progress from pass to pass, and VisitRewards resets them before it opens
 * a panel.
 */
#include <cstdlib>
#include <set>
#include <vector>

#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/App.h"
#include "engine/Node.h"
#include "engine/WorldLock.h"
#include "frame/UIManager.h"
#include "rewards/UIPropTips.h"
#include "rewards/UITurntable.h"
#include "sdkhost/SdkHost.h"
#include "sim/DayPlayer.h"

namespace sim {
namespace {

PlayerData& Player() { return DataManager::Instance().playerData; }

// The panels a player must answer before going on; toasts and reward fly-ins pass by themselves.
const std::set<std::string, std::less<>> kAnswered{
    "UINotice",       "UISignIn",          "UICoinCard",       "UICashCard",         "UIGameOver",
    "UIPropTips",     "UIFreeReward",      "UISpaceShipCoin",  "UISpaceShipPaypal",  "UITurntable",
    "UITurntableGift", "UITurntableProp",  "UIFreeCoin",       "UIFreeCash",         "UIDailyTask",
    "UIOffers",       "UIWithdarwPaypal",  "UIWithdarwCoin",   "UIWithdrawalRecord", "UISetting",
    "UIPlayTips"};

// The last answered panel in drawing order is the one on top.
void FindTop(const engine::Node& node, int depth, const engine::Node*& top) {
    // Children are visited in drawing order and a later match overwrites an earlier one, so `top`
    // ends as the last match. A panel nested in another is visited after its parent and therefore
    // wins over it.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const engine::Node* child = node.child(i);
        // An inactive node is skipped with its whole subtree, so a hidden container hides the
        // panels inside it.
        if (!child->activeInHierarchy()) continue;
        if (kAnswered.count(child->name())) top = child;
        if (depth > 0) FindTop(*child, depth - 1, top);
    }
}

}  // namespace

// Searches the manager's children and grandchildren (depth 1), since some panels sit inside a
// container. A direct child gives "UISetting", a nested one "UIMainAllButton/UITurntable". Without
// a manager the result is empty, which ResolvePanels takes as nothing to answer.
std::string DayPlayer::TopPanel() const {
    engine::WorldLock lock(engine::worldMutex());
    const engine::Node* manager = game_.app().scene().find("UIManager");
    const engine::Node* top = nullptr;
    if (manager) FindTop(*manager, 1, top);
    if (!top) return {};
    // Its path below the panel manager.
    std::string path = top->name();
    for (const engine::Node* n = top->parent(); n && n != manager; n = n->parent()) path = n->name() + "/" + path;
    return path;
}

// The draw is made only when a rewarded ad is ready, so without one the answer is no even at a
// chance of 1, and the callers fall back to the button without a video.
bool DayPlayer::WantsVideo(double chance) {
    return game_.host().isReady(SdkHost::AdKind::Rewarded) && Chance(chance);
}

// Answers are counted per path and per call, and the count goes on when another panel shows in
// between. The 26th turn of the same path breaks the day instead of looping forever. A violation
// raised inside a step also ends the loop, through Stopped.
void DayPlayer::ResolvePanels() {
    std::map<std::string, int> answers;
    for (std::string panel = TopPanel(); !panel.empty() && !Stopped(); panel = TopPanel()) {
        // Five free watches and their pop-ups are the longest honest run of one panel.
        if (++answers[panel] > 25) {
            Fail("panels", panel + " stays open whatever the player answers");
            return;
        }
        Answer(panel);
    }
}

// Picks the move by the last part of the path, but taps below the full path, so a nested panel is
// still found. Each name in kAnswered needs a branch here: without one nothing is tapped, the
// panel stays on top and ResolvePanels fails the day.
void DayPlayer::Answer(const std::string& at) {
    const std::string panel = at.substr(at.rfind('/') + 1);
    // OfferOf is an argument of Step, so the offer and the cash held are read before the tap,
    // while the panel still shows them. Reading them inside the action would come after the panel
    // had changed. A tap that reaches no button is remembered in tapMissed_, and half a second
    // passes before the panel is looked at again.
    const auto answer = [&](const std::string& source, StepKind kind, const std::string& path) {
        Step(source, kind, [&] {
            tapMissed_ = !game_.tap(at + "/" + path);
            if (tapMissed_) game_.tick(0.5);
        }, kSettleSeconds, OfferOf(game_, at, path, Held().cash));
    };
    if (panel == "UINotice") return answer("notice", StepKind::Reward, "BG/btnOk");
    if (panel == "UIPlayTips") return answer("play", StepKind::Reward, "BG/BtnRestart");
    if (panel == "UISignIn") {
        // The sign-in is claimed at most once: signInAnswered_ is set whether the player claims or
        // declines, so a panel that still shows on the next pass is closed. VisitRewards leaves
        // this flag alone, unlike the flags of a single visit.
        if (!signInAnswered_ && game_.pressable("UISignIn/BtnGet") && Chance(model_.signIn)) {
            signInAnswered_ = true;
            return answer("sign_in", StepKind::Reward, WantsVideo(model_.videoAccept) ? "BtnDouble" : "BtnGet");
        }
        signInAnswered_ = true;
        return answer("sign_in", StepKind::Reward, "btnClose");
    }
    if (panel == "UICoinCard")
        return answer("coin_card", StepKind::Reward, WantsVideo(model_.videoAccept) ? "BG/BtnGet" : "BG/BtnCollect");
    if (panel == "UICashCard")
        return answer("cash_card", StepKind::Reward, WantsVideo(model_.videoAccept) ? "BG/BtnGet" : "BG/BtnClose");
    if (panel == "UISpaceShipCoin" || panel == "UISpaceShipPaypal")
        return answer(panel == "UISpaceShipCoin" ? "ship_coin" : "ship_cash", StepKind::Reward,
                      WantsVideo(model_.videoAccept) ? "BG/BtnFree" : "BG/BtnClose");
    if (panel == "UIGameOver") {
        const engine::Node* title = game_.find("UIGameOver/BG/txtTitle");
        const auto* text = title ? title->getComponent<engine::Text>() : nullptr;
        // Only a round with this title counts as lost, while the round itself is counted under
        // whatever title the panel has.
        if (text && text->text == "FALL") figures_.gameOvers += 1;
        figures_.rounds += 1;
        return answer("game_over", StepKind::Reward, "BG/BtnRestart");
    }
    if (panel == "UIPropTips") {
        double price = 0;
        {
            engine::WorldLock lock(engine::worldMutex());
            const engine::Node* node = game_.find("UIPropTips");
            if (const auto* tips = node ? node->getComponent<UIPropTips>() : nullptr) price = tips->curProp.spendNum;
        }
        // Buying comes first, and the video is the fallback both for a player who can't pay and
        // for one who won't. With 250 coins and a price of 300 no purchase is drawn and the choice
        // is between video and close. The purchase has its own step kind, as it takes coins rather
        // than giving them.
        if (Player().coin >= price && Chance(model_.propBuy)) return answer("prop_buy", StepKind::Purchase, "BG/btnBuy");
        return answer("prop_video", StepKind::Reward, WantsVideo(model_.propVideo) ? "BG/btnPlay" : "BG/btnClose");
    }
    if (panel == "UIFreeReward") {
        const bool coin = game_.shown("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/imgCoin");
        return answer(coin ? "free_coin" : "free_cash", StepKind::Reward, "BG/btnGet");
    }
    if (panel == "UIFreeCoin" || panel == "UIFreeCash") {
        const bool coin = panel == "UIFreeCoin";
        const int left = coin ? Player().giftCoinCanReceiveTimes : Player().giftPaypalCanReceiveTimes;
        // wantsFree_ stays set while there is something to watch, so the panel is answered with a
        // video on pass after pass until no receipts are left or no ad is ready. It is then
        // cleared, so that the panel is closed even if an ad becomes ready meanwhile.
        const bool watch = wantsFree_ && left > 0 && game_.host().isReady(SdkHost::AdKind::Rewarded);
        if (!watch) wantsFree_ = false;
        return answer(coin ? "free_coin" : "free_cash", StepKind::Reward, watch ? "BtnWatch" : "btnClose");
    }
    if (panel == "UITurntable") return AnswerTurntable();
    if (panel == "UITurntableGift" || panel == "UITurntableProp") return answer("turntable", StepKind::Reward, "BG/BtnGet");
    if (panel == "UIDailyTask") return AnswerDailyTask();
    if (panel == "UIOffers") {
        if (offerwallOpened_) return answer("offerwall", StepKind::Reward, "BG/btnClose");
        // Set before the wall is opened, so the next pass closes the panel: one wall per visit,
        // picked by an even draw.
        offerwallOpened_ = true;
        return answer("offerwall", StepKind::Reward, Chance(0.5) ? "BGIronSource/btnIronSource" : "BGTapJoy/btnTapJoy");
    }
    if (panel == "UIWithdarwPaypal") return AnswerWithdrawal();
    if (panel == "UIWithdarwCoin") return AnswerRedemption();
    if (panel == "UIWithdrawalRecord") return answer("cashout", StepKind::Reward, "BG/btnClose");
    if (panel == "UISetting") return answer("settings", StepKind::Reward, "BG/BtnClose");
}

// Allows one spin per visit. A free spin clears wantsWheel_ and sets spinStartedAt_, which rules
// out both another free spin and a video spin; the pass after the wheel has stopped closes the
// panel.
void DayPlayer::AnswerTurntable() {
    const std::string panel = "UIMainAllButton/UITurntable";
    if (!game_.shown(panel)) {
        Fail("turntable", "the wheel is not where the bar puts it");
        return;
    }
    const engine::Node* node = game_.find(panel);
    const UITurntable* wheel = node ? node->getComponent<UITurntable>() : nullptr;
    // While the wheel turns the pass only lets half a second go by, without a step. After 15
    // seconds from the start of the spin it no longer waits.
    if (wheel && wheel->isOnclickBtnStart && game_.time() - spinStartedAt_ < 15) {
        game_.tick(0.5, 0.1);
        return;
    }
    const bool free = Player().truntableTimes > 0 && wantsWheel_;
    if (free || (spinStartedAt_ < 0 && WantsVideo(model_.wheelVideo))) {
        spinStartedAt_ = game_.time();
        wantsWheel_ = false;
        Step("turntable", StepKind::Reward, [&] { game_.tap(panel + "/BtnStart"); });
        return;
    }
    Step("turntable", StepKind::Reward, [&] { game_.tap(panel + "/BtnClose"); });
}

// Collects one task per pass, the first row whose button can be pressed and hasn't been tried, and
// closes the list when none is left or the visit doesn't want tasks.
void DayPlayer::AnswerDailyTask() {
    engine::Node* content = game_.find("UIDailyTask/Scroll View/Viewport/Content");
    engine::Node* collect = nullptr;
    engine::Node* doubled = nullptr;
    engine::Node* collectRow = nullptr;
    // For a row named ItemTask3 the number after the prefix gives 3, which TaskOffer needs along
    // with the row to work out the reward.
    std::size_t rowIndex = 0;
    {
        engine::WorldLock lock(engine::worldMutex());
        for (std::size_t i = 0; content && i < content->childCount() && !collect; ++i) {
            engine::Node* row = content->child(i);
            engine::Node* get = row->find("BtnGet");
            const auto* button = get ? get->getComponent<engine::Button>() : nullptr;
            // A row scrolled out of the list's view takes no tap: the player leaves it for another visit.
            if (button && button->interactable && get->activeInHierarchy() && !tasksTried_.count(get)) {
                collect = get;
                doubled = row->find("BtnDouble");
                collectRow = row;
                // Rows are named after their task's place in the list (ItemTask0, ...).
                rowIndex = static_cast<std::size_t>(std::atoi(row->name().c_str() + std::string("ItemTask").size()));
            }
        }
    }
    if (collect && wantsFree_) {
        engine::Node* target = doubled && WantsVideo(model_.videoAccept) ? doubled : collect;
        // Remembered by its collect button even when the double button is tapped, because the
        // search above compares that button. A row whose tap missed is thus not tried again in
        // this visit.
        tasksTried_.insert(collect);
        Step("tasks", StepKind::Reward, [&] { tapMissed_ = !game_.tap(*target); }, kSettleSeconds,
             TaskOffer(*collectRow, rowIndex, target == doubled));
        return;
    }
    Step("tasks", StepKind::Reward, [&] { game_.tap("UIDailyTask/BtnClose"); });
}

// A full attempt takes four passes: tap the first gear's tab, tap cash-out in the task dialogue,
// close the dialogue, close the panel. Only the second is booked as a CashOut. cashoutTried_ is
// set before that tap, so a refused request is not sent again.
void DayPlayer::AnswerWithdrawal() {
    const std::string panel = "UIWithdarwPaypal";
    if (game_.shown(panel + "/goTask")) {
        if (!cashoutTried_) {
            cashoutTried_ = true;
            Step("cashout", StepKind::CashOut, [&] { game_.tap(panel + "/goTask/bgTask/btnTaskCashOut"); });
            return;
        }
        Step("cashout", StepKind::Reward, [&] { game_.tap(panel + "/goTask/bgTask/btnCloseTask"); });
        return;
    }
    engine::Node* grid = game_.find(panel + "/BG/goTab/TabScrollRect/trsTabItemGrid");
    engine::Node* tab = nullptr;
    {
        engine::WorldLock lock(engine::worldMutex());
        // The first gear's tab: the template itself stays hidden.
        for (std::size_t i = 0; grid && i < grid->childCount() && !tab; ++i)
            if (grid->child(i)->activeInHierarchy()) tab = grid->child(i);
    }
    if (!cashoutTried_ && tab) {
        Step("cashout", StepKind::Reward, [&] { game_.tap(*tab); });
        return;
    }
    Step("cashout", StepKind::Reward, [&] { game_.tap(panel + "/BG/btnClose"); });
}

// Runs like the withdrawal: choose a gear, fill in and send the form, close the form, close the
// panel. The form is checked first because it lies over the list of gears.
void DayPlayer::AnswerRedemption() {
    const std::string panel = "UIWithdarwCoin", form = panel + "/goREDEEM/bgREDEEM";
    if (game_.shown(panel + "/goREDEEM")) {
        if (redeemTried_) {
            Step("redeem", StepKind::Reward, [&] { game_.tap(form + "/btnCloseREDEEM"); });
            return;
        }
        redeemTried_ = true;
        game_.type(form + "/inputEmail", "player@example.com");
        game_.type(form + "/inputConfirmEmail", "player@example.com");
        Step("redeem", StepKind::CashOut, [&] { game_.tap(form + "/btnREDEEM"); });
        return;
    }
    // The dearest gear the coins buy, of the country the panel shows first; its second text is its price.
    engine::Node* gear = nullptr;
    if (!redeemTried_) {
        engine::WorldLock lock(engine::worldMutex());
        engine::Node* list = game_.find(panel + "/BG/objGoods/Viewport/Content");
        double dearest = 0;
        for (std::size_t i = 0; list && i < list->childCount(); ++i) {
            engine::Node* item = list->child(i);
            std::vector<engine::Text*> texts;
            item->getComponentsInChildren(texts, false);
            if (!item->activeInHierarchy() || texts.size() < 2) continue;
            const double price = std::atof(texts[1]->text.c_str());
            // With 50000 coins and prices of 24000, 48000 and 96000 the second is chosen. Text
            // that isn't a number reads as 0 and never beats the starting value, and of two equal
            // prices the first stays.
            if (price > dearest && price <= Player().coin) {
                dearest = price;
                gear = item;
            }
        }
        // With nothing affordable the attempt counts as made, so the list isn't searched again and
        // the panel is closed below.
        if (!gear) redeemTried_ = true;
    }
    if (gear) {
        Step("redeem", StepKind::Reward, [&] { game_.tap(*gear); });
        return;
    }
    Step("redeem", StepKind::Reward, [&] { game_.tap(panel + "/BG/btnClose"); });
}

// Returns only when the panels it opened are answered or the day has stopped, so the next button
// is tapped with nothing on top of it.
void DayPlayer::OpenFromBar(const std::string& button, const std::string& source) {
    if (!game_.shown("UIMainAllButton/" + button)) return;
    Step(source, StepKind::Reward, [&] { game_.tap("UIMainAllButton/" + button); });
    ResolvePanels();
}

// wantsFree_ serves free coins, free cash and tasks in turn. That works because OpenFromBar
// finishes with one panel before the flag is drawn again for the next. A visit that isn't at the
// start of a session only looks at the tasks.
void DayPlayer::VisitRewards(bool sessionStart) {
    if (Stopped() || !game_.shown("UILogin")) return;
    offerwallOpened_ = cashoutTried_ = redeemTried_ = false;
    tasksTried_.clear();
    spinStartedAt_ = -1;
    if (sessionStart) {
        wantsFree_ = Chance(model_.freeCoin);
        if (wantsFree_ && Player().giftCoinCanReceiveTimes > 0) OpenFromBar("Bottom/BtnFreeCoin", "free_coin");
        wantsFree_ = Chance(model_.freeCash);
        if (wantsFree_ && Player().giftPaypalCanReceiveTimes > 0) OpenFromBar("Bottom/BtnFreeCash", "free_cash");
        wantsWheel_ = Chance(model_.wheel);
        if (wantsWheel_ && Player().truntableTimes > 0) OpenFromBar("Bottom/BtnTurntable", "turntable");
        if (Chance(model_.offerwallOpen)) OpenFromBar("Bottom/BtnOffers", "offerwall");
        // The draw comes last here, so it is made only when the balance allows a try; for free
        // coins it comes before the counter is checked. Changing either order shifts the random
        // sequence and with it the day a seed gives.
        if (!Player().isOrganic && Player().paypal >= 200 && Chance(model_.cashoutTry))
            OpenFromBar("Top/PaypalBg/BtnPaypal", "cashout");
        // The cheapest redemption gear costs 24,000 coins.
        if (!Player().isOrganic && Player().coin >= 24000 && Chance(model_.coinRedeem))
            OpenFromBar("Top/CoinBg/BtnCoin", "redeem");
    }
    wantsFree_ = Chance(model_.tasks);
    if (wantsFree_ && DataManager::Instance().GetTaskCanReceive()) OpenFromBar("Top/BtnDailyTask", "tasks");
    // Cleared so that one of these panels opening later, during play, is closed rather than worked
    // through.
    wantsFree_ = wantsWheel_ = false;
}

}  // namespace sim
