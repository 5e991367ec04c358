#pragma once
#include "engine/Component.h"

namespace engine {
class Slider;
}

// The loading screen of the first scene: its bar fills over 5 s, then it opens the start screen and
// the main screen bar and destroys itself.
class UILoading : public engine::Component {
public:
    static constexpr float kLoadingSeconds = 5;

protected:
    void awake() override;
    void start() override;

private:
    void Finish();
    engine::Slider* progress_ = nullptr;
};
