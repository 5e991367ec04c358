#include "rewards/RewardAds.h"

#include <memory>
#include <string>

#include "frame/UIManager.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace RewardAds {

void RequestRewardVideo(std::function<void()> onReward) {
    if (!VelkraApp::RewardAdIsReady())
        if (auto* manager = UIManager::Instance()) manager->ShowTips("No Ads");
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>(std::move(onReward)));
}

}  // namespace RewardAds
