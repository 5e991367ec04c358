#pragma once
#include "rewards/TurntablePrizePanel.h"

namespace engine {
class Text;
}

// Hands over a prize of one to three Reset or Cut props won on the wheel.
class UITurntableProp : public TurntablePrizePanel {
protected:
    void FindControls() override;
    void ShowPrize() override;
    void Credit(const std::string& type, float count) override;

private:
    engine::Text* txtCount_ = nullptr;
    engine::Image* imgIcon_ = nullptr;
};
