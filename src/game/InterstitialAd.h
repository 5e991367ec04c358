#pragma once
#include <string_view>

// Shows an interstitial advertisement when one is ready; when it closes, the custom analytics event
// of that name is sent with "1". Without one ready nothing happens and the caller goes on.
void ShowInterstitialThen(std::string_view closeEvent);
