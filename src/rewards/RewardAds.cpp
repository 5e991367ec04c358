#include "rewards/RewardAds.h"

#include <memory>
#include <string>

#include "data/SaveData.h"
#include "frame/UIManager.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace RewardAds {

void RequestRewardVideo(std::function<void()> onReward) {
    if (!VelkraApp::RewardAdIsReady())
        if (auto* manager = UIManager::Instance()) manager->ShowTips("No Ads");
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([onReward = std::move(onReward)] {
        onReward();
        // The SDK pays a video once: saved now, not at the next frame, so a kill cannot lose it.
        SaveData::SavePlayerData();
    }));
}

}  // namespace RewardAds
