/*
 * Stocks spare card views at start, lends them out active and takes them back inactive with their
 * transform reset. An empty stack is no limit, since a new view is then instantiated. The stack
 * holds weak references, so a view destroyed while waiting is noticed.
 */
#include "game/ItemPool.h"

#include "data/DataPath.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/ItemCard.h"

void ItemPool::start() {
    engine::Log::info("ItemPool Start");
    for (int i = 0; i < maxCardCount; ++i)
        if (ItemCard* card = CreateItemCard()) ItemCardPool.push(card->node()->weak());
}

ItemCard* ItemPool::GetItemCard() {
    ItemCard* card = nullptr;
    if (!ItemCardPool.empty()) {
        // A dead entry is popped all the same: it costs one log line, and a fresh view replaces it
        // in this call.
        auto node = ItemCardPool.top().lock();
        ItemCardPool.pop();
        card = node && !node->isDestroyed() ? node->getComponent<ItemCard>() : nullptr;
        if (!card) engine::Log::error("拿到一个空对象");
    }
    if (!card) card = CreateItemCard();
    if (card) card->node()->setActive(true);
    return card;
}

void ItemPool::PutItem(ItemCard* card) {
    if (!card || card->node()->isDestroyed()) return;
    engine::Node* n = card->node();
    // With 40 spares waiting, the next returned view is destroyed, so the caller must not use its
    // pointer afterwards.
    if (static_cast<int>(ItemCardPool.size()) >= maxCardCount) {
        n->destroy();
        return;
    }
    // A flight or a drop still running would carry the spare view off its resting place.
    engine::killTweens(n);
    if (card->ItemCardParticleSystem) card->ItemCardParticleSystem->stop();
    n->setActive(false);
    // Reparenting comes before the resets, so they apply under the pool's node.
    n->setParent(node());
    n->setPosition({});
    n->setRotation(0);
    n->setScale(1.f);
    ItemCardPool.push(n->weak());
}

ItemCard* ItemPool::CreateItemCard() {
    engine::Node* n = scene()->instantiate(DataPath::CardPrefab, node());
    ItemCard* card = n ? n->getComponent<ItemCard>() : nullptr;
    if (!card) {
        engine::Log::error(std::string("ItemPool: ") + DataPath::CardPrefab + " has no ItemCard");
        if (n) n->destroy();
        return nullptr;
    }
    n->setActive(true);
    n->setScale(1.f);
    n->setPosition({});
    return card;
}
