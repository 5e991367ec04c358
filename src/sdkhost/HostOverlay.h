#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "sdkhost/SdkHost.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Drives the stand-in from the frame loop and draws what it shows above the game: a full-screen
// advertisement with its countdown and a close button, or an offerwall with its offers. Its node
// "VelkraHost" holds the overlay "VelkraHost/Overlay", shown only while something shows, and moves
// in front of every panel when it appears.
class HostOverlay : public engine::Component {
public:
    explicit HostOverlay(std::shared_ptr<SdkHost> host) : host_(std::move(host)) {}

protected:
    void awake() override;
    void update(float dt) override;

private:
    void refresh();

    std::shared_ptr<SdkHost> host_;
    engine::Node* overlay_ = nullptr;
    engine::Image* icon_ = nullptr;  // what shows: a video, an advertisement, an offerwall
    engine::Text* title_ = nullptr;
    engine::Text* detail_ = nullptr;
    std::vector<engine::Node*> offerButtons_;
};
