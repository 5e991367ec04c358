/*
 * Builds the task list by copying a template row for each catalogue entry, then binds row i to
 * task i. Start does the first binding and onEnable the later ones.
 */
#include "rewards/UIDailyTask.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Scene.h"
#include "frame/PanelControls.h"
#include "rewards/ItemDailyTask.h"

void UIDailyTask::start() {
    engine::Node* content = PanelControls::Node(*this, "Scroll View/Viewport/Content");
    engine::Node* itemTask = PanelControls::Node(*this, "Scroll View/Viewport/Content/ItemTask");
    // Bound before the checks below, so the panel can be closed even when the list cannot be
    // built.
    PanelControls::OnClick(*this, "BtnClose", [this] {
        PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
        node()->setActive(false);
    });
    if (!content || !itemTask) return;
    // The template stays in the content node but hidden, so only its copies show.
    itemTask->setActive(false);
    for (std::size_t i = 0; i < DataManager::Instance().allTaskInfo.size(); ++i) {
        engine::Node* copy = scene()->instantiate(*itemTask, content);
        // Numbered, so each row has a path of its own.
        copy->setName(itemTask->name() + std::to_string(i));
        copy->setRotation(0);
        copy->setScale(1.f);
        copy->setActive(true);
        auto* row = copy->getComponent<ItemDailyTask>();
        if (!row) {
            engine::Log::error("UIDailyTask: the row template has no ItemDailyTask");
            copy->destroy();
            return;
        }
        rows_.push_back(row);
    }
    BindRows();
}

void UIDailyTask::onEnable() {
    // The first onEnable comes before start, while there are no rows yet.
    if (!rows_.empty()) BindRows();
}

void UIDailyTask::BindRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->SetData(i);
}
