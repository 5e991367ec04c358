#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

// The end of a round: "FALL" with the missed target, or "REACH THE 2048"; the round's score; restart
// and return.
class UIGameOver : public engine::Component {
public:
    engine::Text* txtCurScore = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Node* imgIcon = nullptr;
    engine::Text* txtCurTarget = nullptr;
    engine::Node* Celebrate = nullptr;  // rays behind the card when 2048 is made

    void SetUIState(int state);
    void SetTxtCurTarget(const std::string& text);
    void OnBtnRestartClick();
    void OnBtnReturnClick();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
};
