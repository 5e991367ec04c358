#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/CardInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class ItemCard;
class ItemPool;

// The board: a 5 x 5 grid of card views, the deal, the moves and merges, the round with its score,
// target and levels, and the two props.
//
// [SECTION] map of the implementation:
//   UIMain.cpp       controls, lifecycle, round start, top displays, buttons, events
//   UIMainDeal.cpp   the deal and the Reset re-deal
//   UIMainMove.cpp   tap, group search, merge flight, outcome, fall, refill, connectors
//   UIMainTurn.cpp   the end-of-turn checks
//   UIMainCut.cpp    the Cut prop and its pointer-down pick
//
// A board is whole when no deal, move or re-deal is running. Taps, Cut, Reset and Return wait for
// nothing: they are ignored until then. A restart (Refresh, the RestartGame event) is remembered and
// carried out the moment the board is whole again, so no round is left half dealt or half merged.
class UIMain : public engine::Component {
public:
    static constexpr int RowCount = 5;
    static constexpr int ColCount = 5;
    template <class T>
    using Grid = std::array<std::array<T, ColCount>, RowCount>;

    // Part of the board layout
    Grid<ItemCard*> arrayItemCard{};
    Grid<engine::Vec3> AllNumItemsPos{};
    Grid<ItemCard*> FillNumItems{};
    float cardWidth = 0;
    float cardHeight = 0;
    float cardGap = 10;
    float tweenTime = 0.1f;
    std::vector<ItemCard*> dealtCards;
    std::vector<int> usedColumns;
    ItemPool* itemPool = nullptr;
    engine::Node* cardArea = nullptr;
    engine::Node* spawnPoint = nullptr;

    // A move
    std::vector<ItemCard*> list_CanCompositeItem;
    ItemCard* selectItemCard = nullptr;
    int exItemCount = 0;
    int ItemCardType = 0;
    bool isSpecialItemCard = false;
    bool isLevelUp = false;
    bool isOnClickBtnCut = false;
    bool isSelectItemCard = false;

    // The round
    int curTargetSize = 64;
    std::array<int, 4> levelExperience{80, 160, 320, 640};
    bool isPassGame = false;

    // The re-deal
    std::vector<std::shared_ptr<CardInfo>> allCardInfos;
    std::vector<std::shared_ptr<CardInfo>> shuffledCardInfos;

    // Controls
    engine::Button* BtnSpaceShip = nullptr;
    engine::Button* BtnReturn = nullptr;
    engine::Text* txtCurScore = nullptr;
    engine::Node* txtCurScorePoint = nullptr;
    engine::Text* txtCurTargetSize = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtLevelTarget = nullptr;
    engine::Slider* sliderCurExperienceValue = nullptr;
    engine::Button* BtnReset = nullptr;
    engine::Node* ImgBtnResetTip = nullptr;
    engine::Node* CutHint = nullptr;  // shown in cut mode: what a tap does, and how to leave
    engine::Text* txtBtnResetTip = nullptr;
    engine::Button* BtnCut = nullptr;
    engine::Node* ImgBtnCutTip = nullptr;
    engine::Text* txtBtnCutTip = nullptr;
    engine::Button* BtnRefresh = nullptr;
    engine::Button* BtnSingIn = nullptr;

    // Round flow
    void RestartGame();
    engine::Vec3 GettxtCurScorePoint() const;
    void RefreshTopInfo();
    void RefreshLevelExperience();
    void RefreshPropTips();
    void CheckGameState();

    // Deal and re-deal
    engine::Sequence InitCreateItem();
    engine::Sequence FallingItemCard();

    // Moves
    void CheckItemCard(ItemCard* card);
    void FindCompositeItem(ItemCard* card);
    void FindCompositeItem(ItemCard* card, std::vector<ItemCard*>& group) const;
    std::vector<ItemCard*> GetNeighbourItemCards(int row, int col) const;
    engine::Sequence DeleteItemCard();
    void CompositeItemCard();
    void AfterCompositeItemCard();
    void CountDropNum();
    void DropItemCard();
    void MoveItemCardToPos(int row, int col);
    engine::Sequence WaitForDrop();
    void FillEmptyItemCard();
    void CheckItemCardLine();

    // Props
    void OnBtnCutClick();
    void OnBtnResetClick();
    void ShowCutTips();
    void HideCutTips();

    // Buttons and events
    void OnBtnReturnClick();
    void OnBtnRefreshClick();
    void OnBtnSingInClick();
    void OnBtnSpaceShipClick();
    void OnPlayerDataChange();
    void OnRestartGameEvent();

    // The slot of a cell, local to the card area.
    engine::Vec3 SlotOf(int row, int col) const;
    // No deal, move or re-deal is running.
    bool IsBoardWhole() const { return !dealing_ && !moving_ && !redealing_; }
    bool IsRestartPending() const { return restartPending_; }
    // Places the given values (row-major, type 0) into the cells; only on a whole board.
    bool SetBoardValues(const std::vector<int>& values);

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void FindControls();
    engine::Sequence OpenSignIn();
    void BindButtons();
    void SetAllTapEnabled(bool enabled);
    void RecordSpecialCard(int cardType);
    void LeaveCutMode(bool redrawConnectors);
    void PickCardToCut();
    // Runs a restart that waited for the board to become whole; true when one did.
    bool RunPendingRestart();
    void ReturnToPool(ItemCard* card);

    bool dealing_ = false;
    bool moving_ = false;
    bool redealing_ = false;
    bool restartPending_ = false;
    // The frame in which cut mode began: its pointer press is the Cut button's own.
    std::uint64_t cutModeFrame_ = 0;
    engine::Tween scoreTween_;
};
