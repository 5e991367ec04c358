/*
 * Looks up a panel's two balance texts once, then on each refresh tweens them to the player's
 * balances and saves the player data. The cash half is skipped for organic players and while its
 * text is not found, so Find has to run before Refresh.
 */
#include "cashout/CashOutBalances.h"

#include <string>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Graphic.h"
#include "frame/PanelControls.h"
#include "rewards/BalanceText.h"
#include "rewards/NumberForm.h"

void CashOutBalances::Find(const engine::Component& panel) {
    txtCoin_ = PanelControls::Control<engine::Text>(panel, "BG/CoinBg/txtCoin");
    txtPaypal_ = PanelControls::Control<engine::Text>(panel, "BG/PaypalBg/txtPaypal");
}

void CashOutBalances::Refresh() {
    const PlayerData& player = DataManager::Instance().playerData;
    BalanceText::CountCoins(coinTween_, txtCoin_, player.coin);
    if (!player.isOrganic && txtPaypal_) {
        paypalTween_.kill();
        // Starts from shownPaypal, so that is updated only afterwards, and at once: a refresh in
        // mid-count starts from the former target.
        paypalTween_ = engine::tweenNumber(txtPaypal_->node(), shownPaypal, player.paypal, BalanceText::kSeconds,
                                           [text = txtPaypal_](float v) { text->text = NumberForm::Dollars(v, 2); });
        shownPaypal = player.paypal;
    }
    SaveData::SavePlayerData();
}
