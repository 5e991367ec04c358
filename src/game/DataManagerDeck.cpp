/*
 * Builds and reorders the deck of 25 cards, with ids from 0 to 24 in order of creation.
 * CreateCards draws each card's value and type independently, and both it and Reshuffle return the
 * member list itself, not a copy.
 */
#include "data/DataManager.h"
#include "engine/Random.h"
#include "frame/Tool.h"

std::vector<std::shared_ptr<CardInfo>>& DataManager::CreateCards() {
    cards.clear();
    nextCardId = 0;
    for (int i = 0; i < 25; ++i) {
        auto card = std::make_shared<CardInfo>();
        card->id = nextCardId++;
        card->size = RandomCardSize();
        card->ItemCardType = RandomCardType();
        cards.push_back(std::move(card));
    }
    return cards;
}

int DataManager::RandomCardSize() {
    const int r = engine::Random::range(0, 100);
    if (r < 25) return 2;
    if (r < 50) return 4;
    if (r < 75) return 8;
    return 16;
}

int DataManager::RandomCardType() {
    if (engine::Random::range(0, 100) < 95) return 0;
    // Type 2, which ItemCard shows with the cash badge, is drawn only for players not marked
    // organic.
    if (playerData.isOrganic) return 1;
    return engine::Random::range(0, 2) == 0 ? 1 : 2;
}

std::vector<std::shared_ptr<CardInfo>>& DataManager::Reshuffle() {
    cards = Tool::RandomSortList(cards);
    return cards;
}
