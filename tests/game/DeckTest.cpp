/*
 * Checks how DataManager builds, shuffles and draws cards, and the list shuffle in Tool. The deck
 * belongs to a singleton and outlives each test, so tests first create or overwrite what they use.
 * Fixed seeds make the order and odds checks repeatable.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/Random.h"
#include "frame/Tool.h"

TEST(Deck, CreateCardsMakes25RecordsNumbered0To24WhateverTheDeckHeld) {
    auto& data = DataManager::Instance();
    // Leaves a deck of the wrong length whose three entries are one shared record; the second
    // round then starts from a full deck.
    data.cards.assign(3, std::make_shared<CardInfo>(CardInfo{7, 4, 1, 1, 0}));
    for (int round = 0; round < 2; ++round) {
        const auto& cards = data.CreateCards();
        ASSERT_EQ(cards.size(), 25u);
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(cards[std::size_t(i)]->id, i);
            EXPECT_EQ(cards[std::size_t(i)]->rowIndex, 0);
            EXPECT_EQ(cards[std::size_t(i)]->colIndex, 0);
            EXPECT_TRUE(std::set<int>({2, 4, 8, 16}).count(cards[std::size_t(i)]->size));
        }
    }
}

TEST(Deck, ReshuffleKeepsTheSameRecordsInAnotherOrder) {
    auto& data = DataManager::Instance();
    engine::Random::seed(5);
    // Plain auto copies the list, so the shuffle cannot change it. The elements are shared
    // pointers, so the permutation check compares the records' identity and not their contents.
    const auto before = data.CreateCards();
    const auto& after = data.Reshuffle();
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
    EXPECT_NE(after, before);
}

TEST(Deck, RandomSortListLeavesItsListAndHandlesTinyLists) {
    EXPECT_TRUE(Tool::RandomSortList(std::vector<int>{}).empty());
    EXPECT_EQ(Tool::RandomSortList(std::vector<int>{9}), std::vector<int>{9});
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    const auto sorted = Tool::RandomSortList(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), list.begin()));
}

TEST(Deck, CardValuesAndTypesFollowTheirOdds) {
    auto& data = DataManager::Instance();
    engine::Random::seed(11);
    // With 40000 draws the standard deviation at odds of 0.05 is about 0.0011, so the 0.006
    // allowed below is more than five of them.
    constexpr int draws = 40000;
    std::map<int, int> sizes, organic, attributed;
    data.playerData.isOrganic = true;
    for (int i = 0; i < draws; ++i) ++organic[data.RandomCardType()];
    data.playerData.isOrganic = false;
    for (int i = 0; i < draws; ++i) {
        ++attributed[data.RandomCardType()];
        ++sizes[data.RandomCardSize()];
    }
    EXPECT_EQ(organic.count(2), 0u) << "an organic player never gets a cash card";
    EXPECT_NEAR(organic[1] / double(draws), 0.05, 0.006);
    EXPECT_NEAR(attributed[1] / double(draws), 0.025, 0.005);
    EXPECT_NEAR(attributed[2] / double(draws), 0.025, 0.005);
    // Must come before the loop below, where operator[] would insert a value that was never drawn.
    EXPECT_EQ(sizes.size(), 4u);
    for (int v : {2, 4, 8, 16}) EXPECT_NEAR(sizes[v] / double(draws), 0.25, 0.012) << v;
}
