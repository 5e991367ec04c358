#pragma once
#include <cstddef>

#include "engine/Component.h"

struct TaskInfo;

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

// One row of the daily task list: a task's reward, description and progress, and its two collect
// buttons, plain or doubled after a rewarded video. The row shows the catalogue's own record.
class ItemDailyTask : public engine::Component {
public:
    // Shows the catalogue's task at the index.
    void SetData(std::size_t index);
    // Buttons and marks from the task's state.
    void RefreshState();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // The record the row shows; null (logged) when the catalogue no longer holds it.
    TaskInfo* Task() const;
    void OnBtnGetClick();
    void OnBtnDoubleClick();
    void OnGetTaskReward();

    std::size_t index_ = 0;
    engine::Node* icon100 = nullptr;
    engine::Node* icon200 = nullptr;
    engine::Text* txtNum = nullptr;
    engine::Text* txtDetails = nullptr;
    engine::Slider* taskProgress = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Button* btnDouble = nullptr;
    engine::Node* imgClaim = nullptr;
    engine::Text* txtClaim = nullptr;  // why the reward waits: in progress, or not available
    engine::Node* imgComplate = nullptr;
};
