#include "cashout/CashOutBalances.h"

#include <charconv>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Graphic.h"
#include "frame/PanelControls.h"
#include "rewards/NumberForm.h"

namespace {
constexpr float kBalanceSeconds = 0.4f;
}

void CashOutBalances::Find(const engine::Component& panel) {
    txtCoin_ = PanelControls::Control<engine::Text>(panel, "BG/CoinBg/txtCoin");
    txtPaypal_ = PanelControls::Control<engine::Text>(panel, "BG/PaypalBg/txtPaypal");
}

void CashOutBalances::Refresh() {
    const PlayerData& player = DataManager::Instance().playerData;
    if (txtCoin_) {
        long long shown = 0;
        const std::string& text = txtCoin_->text;
        std::from_chars(text.data(), text.data() + text.size(), shown);
        coinTween_.kill();
        coinTween_ = engine::tweenNumber(txtCoin_->node(), static_cast<float>(shown), player.coin, kBalanceSeconds,
                                         [text = txtCoin_](float v) { text->text = std::to_string(std::llround(std::floor(v))); });
    }
    if (!player.isOrganic && txtPaypal_) {
        paypalTween_.kill();
        paypalTween_ = engine::tweenNumber(txtPaypal_->node(), shownPaypal, player.paypal, kBalanceSeconds,
                                           [text = txtPaypal_](float v) { text->text = "$" + NumberForm::Grouped(v, 2); });
        shownPaypal = player.paypal;
    }
    SaveData::SavePlayerData();
}
