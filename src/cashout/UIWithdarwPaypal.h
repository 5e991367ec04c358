#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cashout/CashOutBalances.h"
#include "engine/Component.h"
#include "frame/ConfigData.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

// Cash balance withdrawal: below $200 a default view whose cash-out button only answers with a tip;
// from $200 a tab per row of the withdrawal requirement table. A tab opens the requirement dialog
// (active days, 2048 cards made, rewarded videos watched); once all three are met its button sends
// the request (CashOutRequest: the amount is taken at once with its record in review), and an
// accepted request closes the panel.
class UIWithdarwPaypal : public engine::Component {
public:
    static constexpr float kTabViewBalance = 200;

    std::vector<engine::Button*> tabButtons;
    std::vector<engine::Text*> tabTexts;
    std::int32_t selectedGearId = 0;
    float selectedGearAmount = 0;

    // The rewarded videos that count toward the ad requirement.
    static int GetTotalAdViews();
    // Whether the player meets the three requirements of the table row.
    static bool IsRequirementsMet(const ConfigRow& row);

    void IsOrganic();
    void RefreshBalances();
    void ShowRequirements();
    void SubmitWithdrawal();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    struct Requirement {
        engine::Toggle* toggle = nullptr;
        engine::Text* text = nullptr;
    };

    void BuildTabs();
    void OnTabClick(std::size_t index);
    void OnBtnCloseClick();
    void OnCashoutSuccess();
    const ConfigRow* SelectedRow() const;

    CashOutBalances balances_;
    engine::Node* paypalBg_ = nullptr;
    engine::Node* goDefault_ = nullptr;
    engine::Node* goTab_ = nullptr;
    engine::Text* txtCash_ = nullptr;
    engine::Node* btnDefaultOffers_ = nullptr;
    engine::Node* tabGrid_ = nullptr;
    engine::Node* tabTemplate_ = nullptr;
    engine::Node* goPanelExplain_ = nullptr;
    engine::Node* goTask_ = nullptr;
    engine::Text* txtTaskPaypal_ = nullptr;
    Requirement activeDays_, reachLvs_, watchAds_;
    std::vector<std::string> tabGears_;  // each tab's "Gear" text
};
