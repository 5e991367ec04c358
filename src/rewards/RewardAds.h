#pragma once
#include <functional>
#include <string_view>

// The advertisement steps the bonus panels share.
namespace RewardAds {

// Asks for a rewarded video whose reward runs `onReward` on the SDK's thread, then saves the player
// file. Without a ready video the toast says "No Ads", and the video is asked for all the same:
// should it still pay, it pays.
void RequestRewardVideo(std::function<void()> onReward);

}  // namespace RewardAds
