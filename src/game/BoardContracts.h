#pragma once
#include <string>

// What the board calls on panels and components of the reward layer above it, which implement these.

// The coin card and the cash card (UICoinCard, UICashCard).
class RewardCardPanel {
public:
    virtual ~RewardCardPanel() = default;
    virtual void SetTxtTitle(const std::string& text) = 0;
};

// The spaceship bonus on the board's "BtnSpaceShip" node (UISpaceShip).
class SpaceShipFlight {
public:
    virtual ~SpaceShipFlight() = default;
    virtual void StopSpaceShipMove() = 0;
};
