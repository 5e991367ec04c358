/*
 * Works out what a tap on a reward button should pay, from the panel's texts and the game's own
 * rule data. OfferOf chooses the rule by the panel's name and the button; TaskOffer does the same
 * for one row of the task list. Texts are read through Shown, and Coins or Cash turn the figure
 * into an offer. A mismatch never stops the work: it is written into the offer's fault, and the
 * amount still comes back. Both entry points hold the world lock for as long as they read the
 * game.
 */
#include "sim/RewardOffers.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/WorldLock.h"
#include "frame/GameConfigData.h"
#include "frame/TurntableData.h"
#include "rewards/UICoinCard.h"
#include "rewards/UIFreeReward.h"
#include "rewards/UISignIn.h"
#include "rewards/UISpaceShipCoin.h"
#include "rewards/UITurntableGift.h"

namespace sim {
namespace {

// The coin prizes of the wheel's sectors, from the game's rules.
constexpr std::array<std::pair<int, int>, 3> kWheelCoins{{{50, 100}, {200, 300}, {300, 400}}};

// Currency signs, thousands commas and words are dropped before parsing, so "$1,234.50" gives
// 1234.5. A text without digits gives 0.
double Number(const std::string& text) {
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    return std::atof(digits.c_str());
}

// The number a text of the panel shows; nullopt when the text is not there.
std::optional<double> Shown(const GameDriver& game, const std::string& path) {
    const engine::Node* node = game.find(path);
    const auto* text = node ? node->getComponent<engine::Text>() : nullptr;
    if (!text) return std::nullopt;
    return Number(text->text);
}

double Cell(const ConfigRow& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? 0 : std::atof(it->second.c_str());
}

std::string Plain(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The offer carries the rule's amount, never the shown one: a panel showing 90 where the rule says
// 100 yields 100 coins and a fault. It is marked as paid for a video, which callers clear where
// that does not hold.
RewardOffer Coins(std::optional<double> shown, double rule, const char* what) {
    RewardOffer offer{rule, 0, true, ""};
    if (!shown) offer.fault = std::string(what) + " shows no amount";
    else if (*shown != rule) offer.fault = std::string(what) + " shows " + Plain(*shown) + " coins, the rules give " + Plain(rule);
    return offer;
}

// Cash amounts are drawn, so no single figure can be expected. The shown amount is credited and
// only checked against the bands for the balance; without a text the offer is 0 with a fault.
RewardOffer Cash(std::optional<double> shown, double balance, const char* what) {
    RewardOffer offer{0, shown.value_or(0), true, ""};
    if (!shown) offer.fault = std::string(what) + " shows no amount";
    else if (const auto fault = CashBandFault(*shown, balance); !fault.empty()) offer.fault = what + (": " + fault);
    return offer;
}

}  // namespace

std::string CashBandFault(double amount, double balance) {
    const auto& rows = GameConfigData::Instance().GetCashLines();
    // The draw's cursor only moves up the table: the row that holds the balance pays, or one above
    // it (after a withdrawal), or the last when none holds it; around its centre, half to one and a half.
    std::size_t from = rows.empty() ? 0 : rows.size() - 1;
    // The first row whose limit lies above the balance holds it. The comparison is strict, so a
    // balance equal to a row's MaxBalance belongs to the next row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (balance < Cell(rows[i], "MaxBalance")) {
            from = i;
            break;
        }
    for (std::size_t i = from; i < rows.size(); ++i) {
        const double centre = Cell(rows[i], "AvailableNumerical");
        // With a centre of 10 this accepts 4.995 to 15.005. The half cent at each end lets an
        // amount at the edge of the band pass after rounding to cents.
        if (amount >= 0.5 * centre - 0.005 && amount <= 1.5 * centre + 0.005) return {};
    }
    return "$" + Plain(amount) + " is outside every band the Cash table may pay at a balance of $" + Plain(balance);
}

RewardOffer OfferOf(const GameDriver& game, const std::string& panel, const std::string& button, double cash) {
    engine::WorldLock lock(engine::worldMutex());
    // The name is what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps
    // to 0, and the whole path is the name.
    const std::string name = panel.substr(panel.rfind('/') + 1);
    const PlayerData& player = DataManager::Instance().playerData;
    if (name == "UICoinCard" && button == "BG/BtnGet")
        return Coins(Shown(game, panel + "/BG/BgCoin/txtCoin"), UICoinCard::kRewardCoin, "the coin card");
    if (name == "UICashCard" && button == "BG/BtnGet") return Cash(Shown(game, panel + "/BG/BgCash/txtCash"), cash, "the cash card");
    if (name == "UISpaceShipCoin" && button == "BG/BtnFree")
        return Coins(Shown(game, panel + "/BG/BgCoin/txtCoin"), UISpaceShipCoin::rewardCoin, "the ship's coin panel");
    if (name == "UISpaceShipPaypal" && button == "BG/BtnFree")
        return Cash(Shown(game, panel + "/BG/BgCash/txtCash"), cash, "the ship's cash panel");
    // Both buttons pay today's sign-in reward, and only the doubled one needs a video: a reward of
    // 100 gives 100 for BtnGet and 200 for BtnDouble.
    if (name == "UISignIn" && (button == "BtnGet" || button == "BtnDouble")) {
        const bool doubled = button == "BtnDouble";
        return {static_cast<double>((doubled ? 2 : 1) * UISignIn::TodayReward()), 0, doubled, ""};
    }
    if (name == "UIFreeReward" && button == "BG/btnGet") {
        const auto shown = Shown(game, panel + "/BG/IconGrid/imgIcon/imgBgNum/txtNum");
        RewardOffer offer;
        // One text serves both kinds of reward; the visible coin image tells which kind the number
        // is.
        if (game.shown(panel + "/BG/IconGrid/imgIcon/imgBgNum/imgCoin")) {
            // The counter is taken as already including this reward, so a value of 1 means the
            // first step, kCoinLadder[0]. Off the ladder the rule is 0, and any other shown amount
            // becomes a fault.
            const int used = player.giftCoinReceiveTimes;
            const bool onLadder = used >= 1 && used <= static_cast<int>(UIFreeReward::kCoinLadder.size());
            offer = Coins(shown, onLadder ? UIFreeReward::kCoinLadder[static_cast<std::size_t>(used - 1)] : 0, "the free coin reward");
        } else {
            offer = Cash(shown, cash, "the free cash reward");
        }
        offer.onVideo = false;  // the video was watched in the step that opened it
        return offer;
    }
    if (name == "UITurntableGift" && button == "BG/BtnGet") {
        const engine::Node* node = game.find(panel);
        const auto* gift = node ? node->getComponent<UITurntableGift>() : nullptr;
        // The offerwall's notice pays nothing: its coins came when the offers were reported.
        if (!gift || gift->isOffersReward) return {};
        // The prize comes from the wheel's own data, and the panel's text is only compared with it
        // further down.
        const double count = TurntableData::GetPropCount;
        const auto shown = Shown(game, panel + "/BG/BgCoin/txtCoin");
        RewardOffer offer;
        if (TurntableData::GetPropType == "Coin") {
            offer.coins = count;
            // Sector bounds are inclusive: 100 and 200 pass, while 150 falls between two sectors
            // and is a fault.
            const bool inSector = std::any_of(kWheelCoins.begin(), kWheelCoins.end(),
                                              [&](const auto& s) { return count >= s.first && count <= s.second; });
            if (!inSector) offer.fault = "the wheel's coin prize " + Plain(count) + " is in no coin sector";
        } else if (TurntableData::GetPropType == "PayPal") {
            offer = Cash(count, cash, "the wheel's cash prize");
        }
        // An earlier fault is kept rather than overwritten. A panel without this text passes,
        // since the amount does not depend on it.
        if (offer.fault.empty() && shown && std::abs(*shown - count) > 0.005)
            offer.fault = "the wheel's prize panel shows " + Plain(*shown) + " for a prize of " + Plain(count);
        // Needed after the cash branch too, because Cash marks its offer as paid for a video.
        offer.onVideo = false;
        return offer;
    }
    // Other panels and buttons get an empty offer: no money, no video, no fault.
    return {};
}

RewardOffer TaskOffer(const engine::Node& row, std::size_t index, bool doubled) {
    engine::WorldLock lock(engine::worldMutex());
    const auto& tasks = DataManager::Instance().allTaskInfo;
    if (index >= tasks.size()) return {0, 0, doubled, "the task list shows a row past its tasks"};
    const double coins = (doubled ? 2 : 1) * tasks[index].coinNum;
    RewardOffer offer{coins, 0, doubled, ""};
    const engine::Node* label = row.find("txtNum");
    const auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    // The label is held against the single reward even when the offer is doubled: a task of 50
    // must show 50 while the offer is 100. A row without the label is not compared.
    if (text && Number(text->text) != tasks[index].coinNum)
        offer.fault = "the task row shows " + text->text + " coins for a task of " + std::to_string(tasks[index].coinNum);
    return offer;
}

}  // namespace sim
