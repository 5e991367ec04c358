#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashout/CashOutBalances.h"
#include "data/CashOutData.h"
#include "engine/Component.h"

namespace engine {
class Dropdown;
class InputField;
class Text;
}  // namespace engine

// Coin redemption: the SDK's gears grouped by country in a drop-down with flags, the gears of the
// chosen country as a list, and a redeem dialog that sends a request with an e-mail address. The
// request takes the gear's coins at once and stores its record in review (CashOutRequest).
class UIWithdarwCoin : public engine::Component {
public:
    std::vector<std::string> countryNames;
    std::vector<std::string> countryAbbrs;
    std::vector<std::pair<std::string, std::vector<CashOutData>>> gearsByCountry;
    std::string selectedCountry;
    std::vector<CashOutData> curGears;
    std::optional<CashOutData> redeemGear;

    void OnDropDownValueChange();
    void IsOrganic();
    void RefreshBalances() { balances_.Refresh(); }
    void OpenRedeem(const CashOutData& gear);
    void SubmitRedeem();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void GroupGears();
    void ShowGear(engine::Node* item, const CashOutData& gear);

    CashOutBalances balances_;
    engine::Dropdown* dropdown_ = nullptr;
    engine::Node* content_ = nullptr;
    engine::Node* goodTemplate_ = nullptr;
    engine::Node* paypalBg_ = nullptr;
    engine::Node* txtOffersTips_ = nullptr;
    engine::Node* panelExplain_ = nullptr;
    engine::Node* goREDEEM_ = nullptr;
    engine::Text* txtREDEEMPaypal_ = nullptr;
    engine::Text* txtRedeemCoin_ = nullptr;
    engine::InputField* inputEmail_ = nullptr;
    engine::InputField* inputConfirmEmail_ = nullptr;
};
