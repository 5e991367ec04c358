/*
 * Carries a tap through to a settled board. CheckItemCard collects the group and starts
 * DeleteItemCard, which flies the cards together and shrinks the tapped one; CompositeItemCard
 * then scores and either doubles that card or, in cut mode, removes it. CountDropNum and
 * DropItemCard close the gaps, and after a wait FillEmptyItemCard fills the cells left at the top
 * and has the state of the game checked. moving_ is set from the accepted tap until the refill.
 * Throughout, a card's rowIndex and colIndex must match its cell in arrayItemCard.
 */
#include <algorithm>
#include <cstdlib>

#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Tween.h"
#include "frame/PanelControls.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"
#include "game/UIMain.h"

namespace {

constexpr double kFlightStep = 0.1;
constexpr double kAfterShrink = 0.5;
// Longer than kFallTime, so falling cards have landed before the refill starts.
constexpr double kDropWait = 0.3;
constexpr float kFallTime = 0.2f;

// True for cells that share an edge: (2,3) and (3,3) are adjacent, (2,3) and (3,4) are not, and a
// cell is not adjacent to itself.
bool adjacent(const CardInfo& a, const CardInfo& b) {
    return (a.colIndex == b.colIndex && std::abs(a.rowIndex - b.rowIndex) == 1) ||
           (a.rowIndex == b.rowIndex && std::abs(a.colIndex - b.colIndex) == 1);
}

bool inLine(const CardInfo& a, const CardInfo& b) { return a.rowIndex == b.rowIndex || a.colIndex == b.colIndex; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tap and group search

void UIMain::CheckItemCard(ItemCard* card) {
    if (!card) return;
    if (!IsBoardWhole()) {
        engine::Log::info("CheckItemCard: the board is not whole yet; tap ignored");
        return;
    }
    selectItemCard = card;
    list_CanCompositeItem.clear();
    // A cut takes the card alone, whatever its neighbours hold; a merge needs at least two cards
    // of one size.
    if (isOnClickBtnCut) {
        list_CanCompositeItem.push_back(card);
    } else {
        FindCompositeItem(card);
        if (list_CanCompositeItem.size() < 2) return;
    }
    // Taps are shut off and moving_ is set before the sequence starts, so no second tap can change
    // the group while it is in flight.
    SetAllTapEnabled(false);
    moving_ = true;
    startSequence("DeleteItemCard", DeleteItemCard());
}

void UIMain::FindCompositeItem(ItemCard* card) { FindCompositeItem(card, list_CanCompositeItem); }

// Depth-first flood fill over neighbours of equal size. The start card ends up first in the group,
// and the second entry is one of its direct neighbours; DeleteItemCard depends on both. The
// membership test stops the recursion from going round in circles. CheckGameState passes its own
// vector, so its search leaves list_CanCompositeItem alone.
void UIMain::FindCompositeItem(ItemCard* card, std::vector<ItemCard*>& group) const {
    if (std::find(group.begin(), group.end(), card) != group.end()) return;
    group.push_back(card);
    for (ItemCard* next : GetNeighbourItemCards(card->ci->rowIndex, card->ci->colIndex))
        if (next->ci->size == card->ci->size) FindCompositeItem(next, group);
}

std::vector<ItemCard*> UIMain::GetNeighbourItemCards(int row, int col) const {
    std::vector<ItemCard*> around;
    around.reserve(4);
    const int cells[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
    for (const auto& [r, c] : cells)
        if (r >= 0 && r < RowCount && c >= 0 && c < ColCount && arrayItemCard[r][c]) around.push_back(arrayItemCard[r][c]);
    return around;
}

// ---------------------------------------------------------------------------------------------
// Merge flight and outcome

void UIMain::RecordSpecialCard(int cardType) {
    // Type 2 outranks type 1 whatever the order: after 1, 2, 1 the result is 2. Other types change
    // nothing.
    if (cardType == 1 && ItemCardType != 2) ItemCardType = 1;
    if (cardType == 2) ItemCardType = 2;
    if (cardType == 1 || cardType == 2) isSpecialItemCard = true;
}

engine::Sequence UIMain::DeleteItemCard() {
    // Held by value: the steps below run over several frames.
    const std::vector<ItemCard*> group = list_CanCompositeItem;
    // The group must hold at least one card: front() needs it, and size() - 1 below would wrap
    // round on an empty group.
    ItemCard* tapped = group.front();
    for (ItemCard* card : group) {
        card->HideExItem();
        card->SetBusy(true);
    }
    // The absorbing card is drawn over the cards flying into it, and so is its burst.
    tapped->node()->setAsLastSibling();
    for (std::size_t k = group.size() - 1; k >= 1; --k) {
        // Cards leave in reverse order of discovery, so a target such as group[k - 1] has not yet
        // taken off when its position is read. A group of one, as in a cut, skips the loop.
        ItemCard* flying = group[k];
        if (flying->ci->ItemCardType != 0) RecordSpecialCard(flying->ci->ItemCardType);
        ItemCard* target = tapped;
        // A card next to the tapped one flies straight to it. Others head for the card found just
        // before them if it shares their row or column, else for the one before that. The index k
        // - 2 cannot go below zero, because group[1] is always adjacent to the tapped card.
        if (!adjacent(*flying->ci, *tapped->ci)) target = inLine(*flying->ci, *group[k - 1]->ci) ? group[k - 1] : group[k - 2];
        engine::killTweens(flying->node());
        engine::moveTo(flying->node(), target->node()->position(), tweenTime).onComplete([this, flying] {
            const CardInfo& at = *flying->ci;
            // The cell is emptied only if it still holds this card, so a newer occupant is not
            // wiped out.
            if (arrayItemCard[at.rowIndex][at.colIndex] == flying) arrayItemCard[at.rowIndex][at.colIndex] = nullptr;
            ReturnToPool(flying);
        });
        co_await engine::Wait{kFlightStep};
    }
    // This shrink starts at least one kFlightStep after the last flight and lasts just as long, so
    // the flown cards have cleared their cells by the time CompositeItemCard runs.
    engine::scaleTo(tapped->node(), 0.f, tweenTime).onComplete([this] { CompositeItemCard(); });
    tapped->PlayParticleSystem();
    co_await engine::Wait{kAfterShrink};
}

void UIMain::CompositeItemCard() {
    ItemCard* t = selectItemCard;
    const int n = static_cast<int>(list_CanCompositeItem.size());
    t->HideExItem();
    t->SetBusy(false);
    PanelControls::PlayMergeSound(t->ci->size);
    if (t->ci->ItemCardType != 0) RecordSpecialCard(t->ci->ItemCardType);

    PlayerData& p = DataManager::Instance().playerData;
    // Each card of the group counts with its size: three cards of 8 add 24 to both score and
    // experience, although the merged card becomes 16.
    const int gained = t->ci->size * n;
    p.CurScore += gained;
    p.CurExperienceValue += gained;
    if (p.CurExperienceValue < p.CurLevelExperienceValue) {
        if (sliderCurExperienceValue) sliderCurExperienceValue->setValue(static_cast<float>(p.CurExperienceValue));
    } else {
        p.Level += 1;
        // Experience beyond the level's need is not carried over. With 95 of 100 and a gain of 24,
        // the level rises by one and the count restarts at 0, not 19.
        p.CurExperienceValue = 0;
        RefreshLevelExperience();
        isLevelUp = true;
    }
    RefreshTopInfo();

    if (isOnClickBtnCut) {
        // The cell must be empty before the count, or the cards above would not fall into it. The
        // view goes back to the pool only after its record has supplied the cell.
        arrayItemCard[t->ci->rowIndex][t->ci->colIndex] = nullptr;
        CountDropNum();
        DropItemCard();
        ReturnToPool(t);
        isOnClickBtnCut = false;
        if (BtnCut) BtnCut->interactable = true;
        return;
    }
    DataManager::Instance().TaskProgressChange(TaskMerge);
    // The size doubles once, however many cards were merged.
    t->ci->size *= 2;
    t->ci->ItemCardType = DataManager::Instance().RandomCardType();
    t->SetPositiveSprite();
    engine::scaleTo(t->node(), 1.f, tweenTime).onComplete([this] { AfterCompositeItemCard(); });
}

void UIMain::AfterCompositeItemCard() {
    CountDropNum();
    DropItemCard();
}

// ---------------------------------------------------------------------------------------------
// Fall and refill

void UIMain::CountDropNum() {
    for (int c = 0; c < ColCount; ++c) {
        // Counts the gaps beneath each card, from the last row up. With cards in rows 0, 2 and 4
        // of five rows and gaps in 1 and 3, row 4 gets 0, row 2 gets 1 and row 0 gets 2.
        int empty = 0;
        for (int r = RowCount - 1; r >= 0; --r) {
            if (!arrayItemCard[r][c])
                ++empty;
            else
                arrayItemCard[r][c]->dropNum = empty;
        }
    }
}

void UIMain::DropItemCard() {
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            ItemCard* card = arrayItemCard[r][c];
            if (!card || card->dropNum == 0) continue;
            card->HideExItem();
            // The right-hand neighbour may stay where it is, yet its left join would still point
            // at the card that falls away.
            if (c + 1 < ColCount && arrayItemCard[r][c + 1]) arrayItemCard[r][c + 1]->HideExItem();
        }
    for (int c = 0; c < ColCount; ++c)
        for (int r = RowCount - 2; r >= 0; --r) {
            ItemCard* card = arrayItemCard[r][c];
            if (!card || card->dropNum <= 0) continue;
            const int to = r + card->dropNum;
            arrayItemCard[r][c] = nullptr;
            card->ci->rowIndex = to;
            card->dropNum = 0;
            arrayItemCard[to][c] = card;
            MoveItemCardToPos(to, c);
        }
    startSequence("WaitForDrop", WaitForDrop());
}

void UIMain::MoveItemCardToPos(int row, int col) {
    ItemCard* card = arrayItemCard[row][col];
    if (!card) return;
    // An earlier tween still running on the node would pull against the new move.
    engine::killTweens(card->node());
    engine::moveTo(card->node(), AllNumItemsPos[row][col], kFallTime);
}

engine::Sequence UIMain::WaitForDrop() {
    co_await engine::Wait{kDropWait};
    FillEmptyItemCard();
}

void UIMain::FillEmptyItemCard() {
    FillNumItems = {};
    // Becomes the lowest row that receives a new card, and so sets how far above their cells all
    // new cards start.
    int top = 0;
    DataManager& data = DataManager::Instance();
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            if (arrayItemCard[r][c]) continue;
            const int value = data.RandomCardSize();
            ItemCard* card = itemPool ? itemPool->GetItemCard() : nullptr;
            if (!card) {
                engine::Log::error("FillEmptyItemCard: no card view for cell " + std::to_string(r) + "," + std::to_string(c));
                // The cell stays empty if the pool yields no view; the other gaps are still
                // filled.
                continue;
            }
            card->ci->rowIndex = r;
            card->ci->colIndex = c;
            card->ci->size = value;
            card->ci->ItemCardType = data.RandomCardType();
            card->node()->setParent(cardArea);
            card->node()->setPosition(AllNumItemsPos[r][c]);
            // A view that was cut away shrank to zero before going back to the pool, so its scale
            // has to be restored.
            card->node()->setScale(1.f);
            card->SetPositiveSprite();
            FillNumItems[r][c] = card;
            top = std::max(top, r);
        }
    const float raise = static_cast<float>(top) * (cardHeight + cardGap);
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            ItemCard* card = FillNumItems[r][c];
            if (!card) continue;
            arrayItemCard[r][c] = card;
            engine::Vec3 from = AllNumItemsPos[r][c];
            // One shared offset keeps the new cards in formation. If the lowest gap is in row 2,
            // each starts two pitches up: the card for row 2 at the height of row 0, the card for
            // row 0 two pitches above that.
            from.y += raise;
            card->node()->setPosition(from);
            card->NumItemDrop(AllNumItemsPos[r][c]);
        }
    SetAllTapEnabled(true);
    // The move is over before a waiting restart is given its chance; the game state is checked
    // only if none ran.
    moving_ = false;
    if (RunPendingRestart()) return;
    CheckGameState();
}

// ---------------------------------------------------------------------------------------------
// Connectors

void UIMain::CheckItemCardLine() {
    engine::Log::info("CheckItemCardLine");
    // Each pass sets every connector afresh, so a join left over from cards that have since moved
    // away never stays drawn.
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            ItemCard* a = arrayItemCard[r][c];
            if (!a) continue;
            const int v = a->ci->size;
            const auto same = [&](int rr, int cc) {
                return rr >= 0 && rr < RowCount && cc >= 0 && cc < ColCount && arrayItemCard[rr][cc] &&
                       arrayItemCard[rr][cc]->ci->size == v;
            };
            exItemCount = 0;
            bool up = false, left = false, topLeft = false, leftUp = false, topRight = false;
            if (r > 0 && same(r - 1, c)) {
                up = true;
                ++exItemCount;
                // The cells above and to the left come earlier in this row-by-row pass, so their
                // joins are already up to date when read here. In a 2 by 2 block of equal cards,
                // the lower right one gets up, left, topLeft and leftUp.
                topLeft = ItemCard::IsShown(arrayItemCard[r - 1][c]->LeftExItem);
            }
            if (c > 0 && same(r, c - 1)) {
                left = true;
                ++exItemCount;
                leftUp = ItemCard::IsShown(arrayItemCard[r][c - 1]->UpExItem);
            }
            if (r > 0 && c < ColCount - 1 && same(r - 1, c + 1))
                topRight = ItemCard::IsShown(arrayItemCard[r - 1][c + 1]->LeftExItem);
            ItemCard::Show(a->UpExItem, up);
            ItemCard::Show(a->LeftExItem, left);
            ItemCard::Show(a->TopLeftMask, topLeft);
            ItemCard::Show(a->LeftUpMask, leftUp);
            ItemCard::Show(a->TopRightMask, topRight);
            ItemCard::Show(a->TopMask, exItemCount == 2);
            // A joined card is drawn over the earlier neighbours its joins reach into.
            if (up || left) a->node()->setAsLastSibling();
        }
}
