#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace app {

// The engine's demo layout: a button that pulses when clicked and runs a short timed sequence,
// and a coin that flies across. It shows every moving part of the engine at once.
class DemoPanel : public engine::Component {
protected:
    void awake() override;
    void start() override;

private:
    engine::Sequence Countdown();
    engine::Text* status_ = nullptr;
    engine::Node* coin_ = nullptr;
    int clicks_ = 0;
};

}  // namespace app
