/*
 * Fills the board with cards and, on request, shuffles the cards already on it. InitCreateItem
 * takes records from the front of the deck and views from the pool, while FallingItemCard leaves
 * each view in its cell and hands out the board's own records in a new order. Both work from the
 * last row up to row 0 over several frames, with dealing_ or redealing_ set meanwhile. Both write
 * the cell into the record's rowIndex and colIndex, which the group search later relies on.
 */
#include <algorithm>

#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "frame/PanelControls.h"
#include "frame/Tool.h"
#include "frame/UIManager.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"
#include "game/UIMain.h"

namespace {
constexpr double kDealStep = 0.02;
constexpr double kRedealStep = 0.03;
const engine::Vec3 kOutOfSight{10000, 10000, 0};
}  // namespace

engine::Sequence UIMain::InitCreateItem() {
    dealing_ = true;
    dealtCards = {};
    engine::Log::info("InitCreateItem");
    auto& cards = DataManager::Instance().cards;
    for (int r = RowCount - 1; r >= 0; --r) {
        usedColumns = {};
        for (int i = 0; i < ColCount; ++i) {
            ItemCard* card = itemPool ? itemPool->GetItemCard() : nullptr;
            if (!card || cards.empty()) {
                engine::Log::error("InitCreateItem: no card view or no deck record left; the deal stops");
                dealing_ = false;
                co_return;
            }
            card->SetCardInfo(cards.front());
            card->node()->setParent(cardArea);
            card->SetTapEnabled(true);
            int c = engine::Random::range(0, ColCount);
            // Draws again until the column is new in this row. At most ColCount - 1 columns are
            // taken when a card is placed, so a free one remains to be found.
            while (std::find(usedColumns.begin(), usedColumns.end(), c) != usedColumns.end())
                c = engine::Random::range(0, ColCount);
            usedColumns.push_back(c);
            card->node()->setPosition(SlotOf(r, c));
            card->ci->rowIndex = r;
            card->ci->colIndex = c;
            arrayItemCard[r][c] = card;
            AllNumItemsPos[r][c] = SlotOf(r, c);
            dealtCards.push_back(card);
            cards.erase(cards.begin());
            co_await engine::Wait{kDealStep};
        }
    }
    dealing_ = false;
    // If a waiting restart runs now, the finishing steps for this board are skipped.
    if (RunPendingRestart()) co_return;
    SetAllTapEnabled(true);
    CheckItemCardLine();
    if (BtnRefresh) BtnRefresh->interactable = true;
}

void UIMain::OnBtnResetClick() {
    if (!IsBoardWhole()) {
        engine::Log::info("UIMain: Reset waits for the board to be whole; ignored");
        return;
    }
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    PlayerData& p = DataManager::Instance().playerData;
    if (p.ResetNum <= 0) {
        if (auto* manager = UIManager::Instance()) manager->ShowPropTips(3);
        return;
    }
    // No redraw is asked for, since FallingItemCard hides the joins and draws them again at its
    // end.
    if (isOnClickBtnCut) LeaveCutMode(false);
    startSequence("FallingItemCard", FallingItemCard());
    p.ResetNum -= 1;
    DataManager::Instance().TaskProgressChange(TaskUseProp);
    RefreshTopInfo();
}

engine::Sequence UIMain::FallingItemCard() {
    redealing_ = true;
    dealtCards = {};
    // Needs a card in every cell, because the views are used without a null test.
    for (auto& row : arrayItemCard)
        for (ItemCard* card : row) {
            allCardInfos.push_back(card->ci);
            // A refill still sliding in would pull the card back into sight.
            engine::killTweens(card->node());
            card->node()->setPosition(kOutOfSight);
            card->SetTapEnabled(false);
            card->HideExItem();
        }
    shuffledCardInfos = Tool::RandomSortList(allCardInfos);
    const float pitch = cardHeight + cardGap;
    for (int r = RowCount - 1; r >= 0; --r) {
        co_await engine::Wait{kRedealStep};
        // Rows already laid move down one pitch before the next row appears at the spawn height.
        // Row 2, for example, is laid and then shifted for rows 1 and 0, so it ends two pitches
        // below row 0.
        for (ItemCard* laid : dealtCards) {
            engine::Vec3 at = laid->node()->position();
            at.y -= pitch;
            laid->node()->setPosition(at);
        }
        for (int c = 0; c < ColCount; ++c) {
            ItemCard* card = arrayItemCard[r][c];
            auto record = shuffledCardInfos.front();
            shuffledCardInfos.erase(shuffledCardInfos.begin());
            record->rowIndex = r;
            record->colIndex = c;
            card->SetCardInfo(record);
            card->node()->setParent(cardArea);
            card->node()->setPosition({SlotOf(r, c).x, spawnPoint ? spawnPoint->position().y : 0, 0});
            AllNumItemsPos[r][c] = SlotOf(r, c);
            dealtCards.push_back(card);
        }
    }
    SetAllTapEnabled(true);
    CheckItemCardLine();
    // The list is filled by appending, so records left here would be dealt twice by the next
    // redeal.
    allCardInfos.clear();
    shuffledCardInfos.clear();
    redealing_ = false;
    RunPendingRestart();
}
