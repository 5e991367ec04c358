#pragma once
#include <memory>
#include <stack>

#include "engine/Component.h"

class ItemCard;

// Spare card views, so that moves and refills do not make and destroy scene objects. Views wait
// under the pool's node; the one put back last is handed out first.
class ItemPool : public engine::Component {
public:
    int maxCardCount = 40;
    std::stack<std::weak_ptr<engine::Node>> ItemCardPool;

    ItemCard* GetItemCard();
    void PutItem(ItemCard* card);

protected:
    void start() override;

private:
    ItemCard* CreateItemCard();
};
