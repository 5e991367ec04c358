/*
 * Checks how card views are lent out, taken back and painted. GetItemCard hands out a spare view
 * or makes one, and PutItem resets a view and keeps it, up to a limit of 40 spares. Most pool
 * tests start by draining the spares, so that it is known which view comes next. The last test
 * plays whole moves and requires that views are reused.
 */
#include <set>

#include "BoardFixture.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"

class PoolTest : public BoardTest {
protected:
    ItemPool& pool() { return *board->itemPool; }
    // Takes every spare view and makes `extra` more.
    std::vector<ItemCard*> drain(int extra) {
        // The caller holds the views in the order they were taken, which the tests use to tell the
        // first one returned from the last.
        std::vector<ItemCard*> taken;
        while (!pool().ItemCardPool.empty()) taken.push_back(pool().GetItemCard());
        for (int i = 0; i < extra; ++i) taken.push_back(pool().GetItemCard());
        return taken;
    }
};

TEST_F(PoolTest, AnEmptyPoolMakesNewViewsAndA41stSpareIsDestroyed) {
    auto taken = drain(0);
    const std::size_t nodesBefore = app.scene().nodeCount();
    while (taken.size() < 41) taken.push_back(pool().GetItemCard());
    EXPECT_GT(app.scene().nodeCount(), nodesBefore) << "the empty pool made views";
    for (ItemCard* card : taken) EXPECT_TRUE(card->node()->activeSelf());
    for (ItemCard* card : taken) pool().PutItem(card);
    // Of the 41 views returned in order, the first 40 fill the pool and the last finds it full.
    EXPECT_EQ(pool().ItemCardPool.size(), 40u);
    EXPECT_TRUE(taken.back()->node()->isDestroyed());
    EXPECT_FALSE(taken.front()->node()->isDestroyed());
    EXPECT_FALSE(taken.front()->node()->activeSelf());
}

TEST_F(PoolTest, ASpareThatNoLongerExistsIsReportedAndReplaced) {
    auto taken = drain(0);
    ItemCard* card = taken.front();
    // Moves and shrinks the view first, so the checks below prove that PutItem resets it.
    card->node()->setPosition({5, 5, 0});
    card->node()->setScale(0.f);
    pool().PutItem(card);
    EXPECT_EQ(card->node()->parent(), pool().node());
    EXPECT_EQ(card->node()->position(), (engine::Vec3{}));
    EXPECT_EQ(card->node()->scale(), (engine::Vec3{1, 1, 1}));
    // The pool still lists this view as its only spare, so the next GetItemCard has to meet the
    // destroyed one.
    card->node()->destroy();
    // Empties the log so that the message found below comes from this one call.
    engine::Log::clear();
    ItemCard* replacement = pool().GetItemCard();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, card);
    EXPECT_TRUE(engine::Log::contains("拿到一个空对象"));
}

TEST_F(PoolTest, TheViewShowsItsValueWithTheConnectorColours) {
    ItemCard* card = pool().GetItemCard();
    card->SetCardInfo(std::make_shared<CardInfo>(CardInfo{0, 2048, 0, 0, 0}));
    EXPECT_EQ(card->ItemIcon->sprite, "Image/CardIcon/2048");
    EXPECT_EQ(card->txtSize->text, "2048");
    EXPECT_EQ(card->exItemColor, engine::Color::rgb255(255, 99, 68));
    EXPECT_EQ(card->exItemInnerColor, engine::Color::rgb255(239, 65, 31));
    for (const engine::Image* part : {card->UpExItem, card->LeftExItem, card->TopMask, card->TopLeftMask,
                                      card->TopRightMask, card->LeftUpMask})
        EXPECT_EQ(part->color, card->exItemColor);
    EXPECT_EQ(card->leftExItemInner->color, card->exItemInnerColor);
    // A value outside the table keeps the colours it had; past 2048 one tile serves every value.
    card->ci->size = 4096;
    // Changing the record alone does not repaint the view; this call reads the value again.
    card->SetPositiveSprite();
    EXPECT_EQ(card->ItemIcon->sprite, "Image/CardIcon/Big");
    EXPECT_EQ(card->exItemColor, engine::Color::rgb255(255, 99, 68));
}

TEST_F(PoolTest, EveryValueHasItsIconAndItsSpark) {
    for (int v = 2; v <= 2048; v *= 2) {
        EXPECT_FALSE(app.resources().spritePath("Image/CardIcon/" + std::to_string(v)).empty()) << v;
        EXPECT_FALSE(app.resources().spritePath("Image/ItemCardParticleSystem/" + std::to_string(v)).empty()) << v;
    }
}

TEST_F(BoardTest, AWarmPoolMakesNoSceneObjectsOverManyMoves) {
    const auto pair = [this] {
        std::vector<int> v = noMoves();
        // Indices 20 and 21 are cells (4, 0) and (4, 1), the pair that each move taps.
        v[20] = v[21] = 1024;
        return v;
    };
    ASSERT_TRUE(setBoard(pair()));
    ASSERT_TRUE(tap(4, 0));
    settle();
    // Counted after one full move, so whatever that first move had to create is already included.
    // From then on 30 more moves must leave the number unchanged.
    const std::size_t nodes = app.scene().nodeCount();
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(setBoard(pair()));
        ASSERT_TRUE(tap(4, 0));
        settle();
    }
    EXPECT_EQ(app.scene().nodeCount(), nodes);
}
