/*
 * Runs cut mode, in which one press removes a single card and spends one cut charge. The button
 * turns the mode on, update waits for a press in a later frame, and PickCardToCut either passes
 * the card under the pointer to CheckItemCard or leaves the mode. After a hit isOnClickBtnCut
 * stays true, because CheckItemCard and CompositeItemCard read it to choose removal over a merge;
 * CompositeItemCard clears it.
 */
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "game/ItemCard.h"
#include "game/UIMain.h"

void UIMain::OnBtnCutClick() {
    if (!IsBoardWhole()) {
        engine::Log::info("UIMain: Cut waits for the board to be whole; ignored");
        return;
    }
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The charge is only tested here and spent in PickCardToCut, so leaving the mode without
    // hitting a card costs nothing.
    if (DataManager::Instance().playerData.CutNum <= 0) {
        if (auto* manager = UIManager::Instance()) manager->ShowPropTips(2);
        return;
    }
    ShowCutTips();
    if (BtnCut) BtnCut->interactable = false;
    isOnClickBtnCut = true;
    cutModeFrame_ = scene()->frameCount();
    for (auto& row : arrayItemCard)
        for (ItemCard* card : row)
            if (card) card->HideExItem();
}

void UIMain::ShowCutTips() {
    PanelControls::SetShown(CutHint, true);
    for (auto& row : arrayItemCard)
        for (ItemCard* card : row) {
            if (!card) continue;
            card->SetImgCutIcon(true);
            card->PlayCutAnimation();
        }
}

void UIMain::HideCutTips() {
    PanelControls::SetShown(CutHint, false);
    for (auto& row : arrayItemCard)
        for (ItemCard* card : row) {
            if (!card) continue;
            card->SetImgCutIcon(false);
            card->StopCutAnimation();
        }
}

void UIMain::update(float) {
    // The press that switched cut mode on may still be this frame's; it belongs to the Cut button.
    if (!isOnClickBtnCut || !IsBoardWhole() || scene()->frameCount() == cutModeFrame_) return;
    if (scene()->input().pointerDownThisFrame()) PickCardToCut();
}

void UIMain::PickCardToCut() {
    engine::Input& input = scene()->input();
    for (engine::Node* hit : input.raycastAllWorld(input.pointerPosition())) {
        if (hit->tag() != ItemCard::Tag) continue;
        if (auto* card = hit->getComponent<ItemCard>()) {
            isSelectItemCard = true;
            selectItemCard = card;
            break;
        }
    }
    // With no card under the pointer the press cancels the mode, and the joins hidden by the
    // button are drawn again.
    if (!isSelectItemCard) {
        LeaveCutMode(true);
        return;
    }
    PanelControls::PlaySound(AudioSourceType::CutOrDeleteSound);
    CheckItemCard(selectItemCard);
    HideCutTips();
    DataManager::Instance().playerData.CutNum -= 1;
    DataManager::Instance().TaskProgressChange(TaskUseProp);
    RefreshTopInfo();
    // Cleared for the next press, which would otherwise take a miss for a hit on the card picked
    // before.
    isSelectItemCard = false;
}

void UIMain::LeaveCutMode(bool redrawConnectors) {
    HideCutTips();
    if (redrawConnectors) CheckItemCardLine();
    isOnClickBtnCut = false;
    if (BtnCut) BtnCut->interactable = true;
}
