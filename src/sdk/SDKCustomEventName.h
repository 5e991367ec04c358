/*
 * Gives the event texts one place, so that a call site names a constant and a misspelt one fails
 * to compile instead of going out as a new event. The class has only static constants and is never
 * needed as an object. Being constexpr members they are implicitly inline, so several source files
 * can include the header without duplicate definitions.
 */
#pragma once
#include <string_view>

// Names of the custom analytics events, each sent with the value "1". Each value is its own name.
class SDKCustomEventName {
public:
    // The views point to string literals and stay valid for the whole run. VelkraApp::CustomEvent
    // takes a std::string, which a view does not become by itself: pass
    // std::string(SDKCustomEventName::OpenCashBonus).
    static constexpr std::string_view OpenCashBonus = "OpenCashBonus";
    static constexpr std::string_view ClickCashBonus = "ClickCashBonus";
    static constexpr std::string_view ClickCashInterstitial = "ClickCashInterstitial";
    static constexpr std::string_view OpenCoinBonus = "OpenCoinBonus";
    static constexpr std::string_view ClickCoinBonus = "ClickCoinBonus";
    static constexpr std::string_view ClickCoinInterstitial = "ClickCoinInterstitial";
    static constexpr std::string_view OpenFreeCash = "OpenFreeCash";
    static constexpr std::string_view ClickFreeCash = "ClickFreeCash";
    static constexpr std::string_view OpenFreeCoin = "OpenFreeCoin";
    static constexpr std::string_view ClickFreeCoin = "ClickFreeCoin";
    static constexpr std::string_view OpenGameOver = "OpenGameOver";
    static constexpr std::string_view ClickGameOverRestart = "ClickGameOverRestart";
    static constexpr std::string_view ClickGameOverReturn = "ClickGameOverReturn";
    static constexpr std::string_view OpenPropTips = "OpenPropTips";
    static constexpr std::string_view ClickPropTips = "ClickPropTips";
    static constexpr std::string_view OpenUISetting = "OpenUISetting";
    static constexpr std::string_view ClickUISettingRestart = "ClickUISettingRestart";
    static constexpr std::string_view ClickUISettingReturn = "ClickUISettingReturn";
    static constexpr std::string_view ClickUISignInCloseInterstitial = "ClickUISignInCloseInterstitial";
    // Letter case is part of the text: "btn" here, "Btn" in ClickUILoginBtnContinue.
    static constexpr std::string_view ClickUISignInbtnMultiplesReward = "ClickUISignInbtnMultiplesReward";
    static constexpr std::string_view OpenSpaceShipCoin = "OpenSpaceShipCoin";
    static constexpr std::string_view ClickSpaceShipCoin = "ClickSpaceShipCoin";
    static constexpr std::string_view OpenSpaceShipPaypal = "OpenSpaceShipPaypal";
    static constexpr std::string_view ClickSpaceShipPaypal = "ClickSpaceShipPaypal";
    static constexpr std::string_view ClickSpaceShipPaypalInterstitial = "ClickSpaceShipPaypalInterstitial";
    static constexpr std::string_view OpenTurntable = "OpenTurntable";
    static constexpr std::string_view ClickTurntable = "ClickTurntable";
    // Here Interstitial comes first, while in ClickCashInterstitial it comes last, so a search by
    // the prefix "Click" finds only the second kind.
    static constexpr std::string_view InterstitialWithdrawCoin = "InterstitialWithdrawCoin";
    static constexpr std::string_view ClickWithdrawCoinOffers = "ClickWithdrawCoinOffers";
    static constexpr std::string_view InterstitialWithdrawPaypal = "InterstitialWithdrawPaypal";
    static constexpr std::string_view ClickWithdrawPaypalOffers = "ClickWithdrawPaypalOffers";
    // The Click and the Into name are separate texts, so the two are counted apart.
    static constexpr std::string_view ClickIronSource = "ClickIronSource";
    static constexpr std::string_view IntoIronSource = "IntoIronSource";
    static constexpr std::string_view ClickTagjoy = "ClickTagjoy";
    static constexpr std::string_view IntoTagjoy = "IntoTagjoy";
    static constexpr std::string_view ClickUILoginBtnContinue = "ClickUILoginBtnContinue";
    // Goes out under the "CUSTOM" tag like the other names here; VelkraApp::LevelEvent uses the
    // "LEVEL" tag instead.
    static constexpr std::string_view OpenLevel = "OpenLevel";
};
