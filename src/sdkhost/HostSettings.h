#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// How the desktop stand-in for the publisher SDK behaves. Read from "velkra-host.json" in the data
// directory (docs/sdk-host.md lists every member); a missing file or member keeps the default.
struct HostSettings {
    // Attribution: a non-organic install by default, so every feature of the game shows.
    bool organic = false;
    std::string network = "Velkra Demo Network";
    std::string adgroup = "demo-adgroup";
    double initDelay = 0.5;  // seconds of game time before the initialisation result

    struct Ads {
        double fill = 1;         // chance that a finished load has an ad
        double loadSeconds = 2;  // time one load takes (also the retry after no fill)
        double showSeconds;      // length of the advertisement
    };
    Ads rewarded{1, 2, 15};
    Ads interstitial{1, 2, 5};

    struct Offer {
        std::string title;
        int coins = 0;
    };
    double offerwallFill = 1;  // chance that an opened offerwall has offers
    std::vector<Offer> offers{{"Install Star Farm and reach level 5", 800},
                              {"Try Word Garden for 3 days", 450},
                              {"Answer a short survey", 120}};

    enum class CashoutPolicy { Accept, Refuse, Rules };
    CashoutPolicy cashoutPolicy = CashoutPolicy::Accept;
    int minDays = 0;     // with the rules policy: the request's days must reach this
    int minAdViews = 0;  // and its advertisement views this
    double reviewSeconds = 1;

    std::uint32_t seed = 0;  // 0: drawn from the game's random source

    // The defaults when the file is missing; a damaged file or member is reported and ignored.
    static HostSettings load(const std::filesystem::path& file);
};

const char* toString(HostSettings::CashoutPolicy policy);
