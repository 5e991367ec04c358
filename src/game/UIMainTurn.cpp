#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "game/BoardContracts.h"
#include "game/ItemCard.h"
#include "game/UIGameOver.h"
#include "game/UIMain.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

namespace {

UIGameOver* OpenGameOver(int state, const std::string& target) {
    auto* manager = UIManager::Instance();
    auto* panel = manager ? manager->GetUIComponent<UIGameOver>(UIName::UIGameOver) : nullptr;
    if (!panel) {
        engine::Log::error("CheckGameState: the game-over panel cannot be opened");
        return nullptr;
    }
    panel->SetUIState(state);
    if (panel->txtCurTarget) panel->txtCurTarget->text = target;
    return panel;
}

// Opens the coin or cash card; until the reward layer has them, the panel manager logs and
// nothing opens.
RewardCardPanel* OpenRewardCard(std::string_view name) {
    auto* manager = UIManager::Instance();
    engine::Component* panel = manager ? manager->GetUIComponent(name) : nullptr;
    auto* card = dynamic_cast<RewardCardPanel*>(panel);
    if (!card) engine::Log::warning("CheckGameState: no " + std::string(name) + " to open");
    return card;
}

void SetTitle(RewardCardPanel* card, const std::string& title) {
    if (card) card->SetTxtTitle(title);
}

}  // namespace

void UIMain::CheckGameState() {
    bool anyMove = false;
    for (int r = 0; r < RowCount && !anyMove; ++r)
        for (int c = 0; c < ColCount && !anyMove; ++c) {
            if (!arrayItemCard[r][c]) continue;
            std::vector<ItemCard*> group;
            FindCompositeItem(arrayItemCard[r][c], group);
            anyMove = group.size() > 1;
        }

    // After a cut the last tapped view is already back on the board as the first refilled card.
    const int v = selectItemCard ? selectItemCard->ci->size : 0;

    PlayerData& p = DataManager::Instance().playerData;
    bool roundOver = false;
    if (v == 2048) {
        p.Composite2048Times += 1;
        OpenGameOver(1, "2048");
        isPassGame = true;
    } else if (v == curTargetSize) {
        RewardCardPanel* card = OpenRewardCard(UIName::UICoinCard);
        if (!(anyMove && isLevelUp)) SetTitle(card, "REACH THE " + std::to_string(curTargetSize));
        curTargetSize *= 2;
        if (txtCurTargetSize) txtCurTargetSize->text = std::to_string(curTargetSize);
    } else {
        // Below the target the round goes on while some group can still merge.
        const bool roundGoesOn = anyMove;
        roundOver = !roundGoesOn;
    }

    if (isLevelUp && !isPassGame) {
        VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::OpenLevel), "1");
        SetTitle(OpenRewardCard(UIName::UICoinCard), "LEVEL UP");
    } else if (!isLevelUp && !isPassGame && !p.isOrganic && isSpecialItemCard) {
        // The special-card reward: a cash card only after a merge that took in a coin or cash card.
        engine::Log::info("CheckGameState: special-card reward");
        SetTitle(OpenRewardCard(UIName::UICashCard), "CONGRATULATION");
    }
    // The game-over panel opens last, so no reward card of this turn lies over it.
    if (roundOver) OpenGameOver(0, std::to_string(curTargetSize));

    CheckItemCardLine();
}
