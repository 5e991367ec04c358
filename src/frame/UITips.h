#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The toast: a message and its icon on a dark see-through pill that rises for 2 s and fades out over its second second,
// then hides. A new message restarts it at once.
class UITips : public engine::Component {
public:
    static constexpr float kRise = 50, kRiseSeconds = 2, kFadeDelay = 1, kFadeSeconds = 1;

    void SetTips(const std::string& text);

protected:
    void awake() override;
    void start() override;
    void onDisable() override;

private:
    void rest();

    engine::Node* tipBg_ = nullptr;
    engine::Image* background_ = nullptr;
    engine::Text* txtTips_ = nullptr;
    engine::Image* icon_ = nullptr;  // optional: fades with the message
};
