#pragma once
#include <vector>

#include "engine/Component.h"

class ItemDailyTask;

// The daily task list: one row per task of the catalogue. Rows are made once from the template and
// bound anew to the catalogue each time the list is shown, since it is rebuilt on a new day.
class UIDailyTask : public engine::Component {
protected:
    void onEnable() override;
    void start() override;

private:
    void BindRows();

    std::vector<ItemDailyTask*> rows_;
};
