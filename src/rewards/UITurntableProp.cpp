/*
 * Shows a prize of Reset or Cut props and adds it to the player's matching counter. ShowPrize
 * reads the prize from TurntableData, while Credit works only from the type and count passed to
 * it.
 */
#include "rewards/UITurntableProp.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "frame/PanelControls.h"
#include "frame/TurntableData.h"
#include "rewards/NumberForm.h"

void UITurntableProp::FindControls() {
    txtCount_ = PanelControls::Control<engine::Text>(*this, "BG/BgCount/txtCount");
    imgIcon_ = PanelControls::Control<engine::Image>(*this, "BG/ImgIcon");
    PanelControls::Node(*this, "ResetPoint");
    PanelControls::Node(*this, "CutPoint");
}

void UITurntableProp::ShowPrize() {
    const std::string& type = TurntableData::GetPropType;
    if (txtCount_) txtCount_->text = "X" + NumberForm::Plain(TurntableData::GetPropCount);
    const std::string icon = "Image/RewardIcon/" + type;
    if (imgIcon_ && !type.empty()) imgIcon_->sprite = icon;  // no prize yet: the layout's icon
    // Every type but "Reset", an empty one included, aims at CutPoint.
    AimAt(icon, type == "Reset" ? "ResetPoint" : "CutPoint");
}

void UITurntableProp::Credit(const std::string& type, float count) {
    PlayerData& player = DataManager::Instance().playerData;
    // The cast drops any fraction; the one to three props of a prize are whole numbers a float
    // holds exactly, so 3.0 adds 3.
    const int props = static_cast<int>(count);
    if (type == "Reset")
        player.ResetNum += props;
    else if (type == "Cut")
        player.CutNum += props;
    else
        engine::Log::error("UITurntableProp: a prize of " + type + " is not a prop; nothing is credited");
}
