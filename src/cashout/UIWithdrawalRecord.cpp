/*
 * Shows the withdrawal records as rows that are reused by index. start makes the first rows, and
 * each later onEnable rewrites them, adds the missing ones and hides the surplus.
 */
#include "cashout/UIWithdrawalRecord.h"

#include "cashout/ItemWithdrawalRecord.h"
#include "data/DataManager.h"
#include "engine/Scene.h"
#include "frame/PanelControls.h"

void UIWithdrawalRecord::awake() {
    bg_ = PanelControls::Node(*this, "BG");
    grid_ = PanelControls::Node(*this, "BG/GridScroll/trsGrid");
    rowTemplate_ = PanelControls::Node(*this, "BG/GridScroll/trsGrid/ItemRecord");
}

void UIWithdrawalRecord::onEnable() {
    PanelControls::OpenBox(bg_);
    // No rows exist until start has run, so the first show leaves them to it; making them here as
    // well would list each record twice.
    if (recordItems.empty()) return;
    const auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    // With three rows and five records, rows 0 to 2 are rewritten and two are made.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i < recordItems.size())
            recordItems[i]->SetData(records[i]);
        else
            MakeRow(records[i]);
    }
    // A refused request's record is removed: rows past the list stand for no record.
    for (std::size_t i = 0; i < recordItems.size(); ++i) recordItems[i]->node()->setActive(i < records.size());
}

void UIWithdrawalRecord::start() {
    if (rowTemplate_) rowTemplate_->setActive(false);
    PanelControls::OnClick(*this, "BG/btnClose", [this] { OnBtnCloseClick(); });
    for (const WithdrawalRecordInfo& record : DataManager::Instance().allWithdrawalRecordInfo) MakeRow(record);
}

void UIWithdrawalRecord::MakeRow(const WithdrawalRecordInfo& record) {
    if (!grid_ || !rowTemplate_) return;
    engine::Node* row = scene()->instantiate(*rowTemplate_, grid_);
    auto* item = row ? row->getComponent<ItemWithdrawalRecord>() : nullptr;
    if (!item) {
        engine::Log::error("UIWithdrawalRecord: the row template has no ItemWithdrawalRecord");
        // Removes the unusable clone, which would otherwise stay in the grid without an entry in
        // recordItems.
        if (row) row->destroy();
        return;
    }
    row->setRotation(0);
    row->setScale(1.f);
    row->setActive(true);
    item->SetData(record);
    recordItems.push_back(item);
}

void UIWithdrawalRecord::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The node is switched off in CloseBox's callback, not directly after the call.
    PanelControls::CloseBox(bg_, [this] { node()->setActive(false); });
}
