#pragma once
#include <functional>
#include <string_view>

// The advertisement steps the bonus panels share.
namespace RewardAds {

// Asks for a rewarded video whose reward runs `onReward` on the SDK's thread. Without a ready video
// the toast says "No Ads", and the video is asked for all the same: should it still pay, it pays.
void RequestRewardVideo(std::function<void()> onReward);

// Shows an interstitial when one is ready, sending the custom event `closedEvent` with "1" when it
// closes; false when none is ready.
bool ShowInterstitial(std::string_view closedEvent);

}  // namespace RewardAds
