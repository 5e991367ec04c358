/*
 * Runs the notice from its first frame to its removal: start scales the box in, records that the
 * notice was shown and sends all three buttons to Close. Close plays the box's closing and
 * destroys the node at its end, which leads to onDestroy and the removal from the manager's table.
 */
#include "frame/UINotice.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Graphic.h"
#include "frame/PanelControls.h"
#include "frame/StartScreenContracts.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

void UINotice::start() {
    if (auto* bar = PanelControls::Existing<MainButtonBar>(UIName::UIMainAllButton)) bar->IsOrganic();

    bg_ = PanelControls::Node(*this, "BG");
    PanelControls::OpenBox(bg_);

    // Cleared and saved on showing, not on closing, so quitting with the notice open does not
    // bring it back.
    DataManager::Instance().playerData.isFirstLogin = false;
    SaveData::SavePlayerData();

    for (const char* button : {"BG/btnClose", "BG/btnNoThanks", "BG/btnOk"})
        PanelControls::OnClick(*this, button, [this] { Close(); });
    if (auto* text = PanelControls::Control<engine::Text>(*this, "BG/txtNotice")) text->text = kNoticeText;
}

// The manager keeps every panel it made; a notice that is gone must not stay in its table.
void UINotice::onDestroy() {
    auto* manager = UIManager::Instance();
    if (!manager) return;
    const auto it = manager->uis.find(UIName::UINotice);
    // The pointer is compared as well, so an entry that already belongs to another notice stays.
    if (it != manager->uis.end() && it->second == this) manager->uis.erase(it);
}

void UINotice::Close() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    PanelControls::CloseBox(bg_, [this] { node()->destroy(); });
}
