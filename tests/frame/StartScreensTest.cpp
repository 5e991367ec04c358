/*
 * Plays the game from launch through the loading bar to the start screen, and from there into the
 * notice, the settings and the board. The tests click nodes by path, let simulated time pass and
 * then compare three things: which panels show, what the player data holds in memory and on disk,
 * and which calls and events reached the SDK double. SDK results arrive when a test answers a
 * recorded call, so a test decides when an ad closes or an attribution comes in. Relaunching
 * checks what survives in the save.
 */
#include "GameWorld.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "frame/AudioController.h"
#include "frame/UILogin.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "frame/UINotice.h"

namespace {

// In seconds, the unit in which the clock is moved on.
constexpr int kDay = 24 * 3600;

VelkraSDK::JavaValue Text(const char* s) { return std::string(s); }

}  // namespace

class StartScreensTest : public GameWorld {
protected:
    // Answers the recorded init call in the SDK's argument order, with the organic flag second.
    // Callers assert the returned bool, so a launch that never made the call fails there and not
    // at some later panel check.
    bool AnswerInit(bool organic) {
        return sdk->answer("init", "onResult", {Text("ok"), organic, Text("network"), Text("adgroup")});
    }
    AudioController& Audio() const { return *UIManager::Instance()->audioController; }
};

TEST_F(StartScreensTest, TheLoadingBarFillsForFiveSecondsThenTheStartScreenAndTheBarOpen) {
    Launch();
    // Half of the five seconds gives 0.5; the tolerance of 0.02 stands for 0.1 s of filling.
    Tick(2.5);
    const auto* bar = app->scene().find("UILoading/Progress")->getComponent<engine::Slider>();
    EXPECT_NEAR(bar->value(), 0.5f, 0.02f);
    EXPECT_FALSE(UIManager::Instance()->GetUIIsOpened(UIName::UILogin));
    EXPECT_FALSE(app->scene().input().multiTouch);
    // 4.9 s in total, just short of the end; the 0.2 s after it crosses the five-second mark.
    Tick(2.4);
    EXPECT_NE(app->scene().find("UILoading"), nullptr);
    Tick(0.2);
    EXPECT_EQ(app->scene().find("UILoading"), nullptr) << "the loading screen destroys itself";
    EXPECT_TRUE(Shown("UILogin"));
    EXPECT_TRUE(Shown("UIMainAllButton"));
    // The manager's typed pointer has to be the very controller on the panel's node, which is the
    // last component there.
    EXPECT_EQ(static_cast<engine::Component*>(UIManager::Instance()->uiLogin), Find("UILogin")->components().back().get());
    EXPECT_TRUE(Shown("UIMainAllButton/Bottom/BtnFreeCoin")) << "the bar's bottom buttons are up";
}

TEST_F(StartScreensTest, ActiveDaysCountOncePerCalendarDay) {
    LaunchToStartScreen();
    EXPECT_EQ(Player().gameDays, 1);
    EXPECT_EQ(Player().lastSignDate, DateText::Now());
    // A state of 2 marks the saved list. After a relaunch, 2 means the list was loaded and 0 means
    // a new one was made.
    DataManager::Instance().allTaskInfo[0].state = 2;
    SaveData::SaveTaskData();

    Relaunch();
    // Just past the five seconds of loading, so the start screen has opened and the day has been
    // counted.
    Tick(5.1);
    EXPECT_EQ(Player().gameDays, 1) << "a second start on the same day";
    EXPECT_EQ(DataManager::Instance().allTaskInfo[0].state, 2);

    // Moving on by 24 hours changes the calendar date, which is what counts here, not the number
    // of starts.
    Clock(kDay);
    Relaunch();
    Tick(5.1);
    EXPECT_EQ(Player().gameDays, 2);
    EXPECT_EQ(DataManager::Instance().allTaskInfo[0].state, 0) << "a new day's task list";
    EXPECT_EQ(SaveData::LoadTaskData()[0].state, 0) << "and it is saved";
}

TEST_F(StartScreensTest, ANoticeForALateAttributionOpensOnceAndIsNeverSeenAgain) {
    LaunchToStartScreen();
    EXPECT_FALSE(Shown("UINotice")) << "organic until the SDK says otherwise";
    // The result comes in after the start screen has opened, so the notice must open from the
    // result itself. The short tick lets the game act on it.
    ASSERT_TRUE(AnswerInit(false));
    Tick(0.1);
    ASSERT_TRUE(Shown("UINotice"));
    EXPECT_EQ(TextAt("UINotice/BG/txtNotice"), UINotice::kNoticeText);
    // The flag is cleared when the notice opens, before any button is pressed. Reading the save
    // back as well shows that quitting with the notice still open would not bring it up again.
    EXPECT_FALSE(Player().isFirstLogin);
    EXPECT_FALSE(SaveData::LoadPlayerData().isFirstLogin) << "saved at once";
    EXPECT_TRUE(Shown("UIMainAllButton/Top/PaypalBg"));

    Click("UINotice/BG/btnOk");
    Tick(0.9);
    EXPECT_EQ(Find("UINotice"), nullptr) << "the notice destroys itself";
    EXPECT_FALSE(UIManager::Instance()->GetUIIsOpened(UIName::UINotice));

    // The same result once more in the same run, then again after a relaunch: the first is held
    // back by the flag in memory, the second by the saved one.
    ASSERT_TRUE(AnswerInit(false));
    Tick(0.1);
    EXPECT_EQ(Find("UINotice"), nullptr) << "a second result does not open it again";
    Relaunch();
    Tick(5.1);
    ASSERT_TRUE(AnswerInit(false));
    Tick(0.1);
    EXPECT_EQ(Find("UINotice"), nullptr) << "nor does a later launch";
}

TEST_F(StartScreensTest, AnAttributedPlayerWhoNeverSawTheNoticeGetsItAtTheStartScreen) {
    Launch();
    // Set between the launch and the end of loading, because the start screen looks at the flag
    // when it opens. No init result is answered here, so the notice can come from that path alone.
    Player().isOrganic = false;
    Tick(5.2);
    EXPECT_TRUE(Shown("UINotice"));
    Click("UINotice/BG/btnNoThanks");
    Tick(0.9);
    EXPECT_EQ(Find("UINotice"), nullptr);
}

TEST_F(StartScreensTest, AnOrganicResultNeverOpensTheNotice) {
    LaunchToStartScreen();
    ASSERT_TRUE(AnswerInit(true));
    Tick(0.1);
    EXPECT_EQ(Find("UINotice"), nullptr);
    // The notice stays unspent: a later result that is not organic could still open it.
    EXPECT_TRUE(Player().isFirstLogin);
}

TEST_F(StartScreensTest, SettingsOverTheStartScreenOfferNeitherReturnNorRestart) {
    LaunchToStartScreen();
    Click("UILogin/BtnSetting");
    Tick(0.9);
    EXPECT_TRUE(Shown("UISetting/BG"));
    EXPECT_FALSE(Shown("UISetting/BG/BtnReturn"));
    EXPECT_FALSE(Shown("UISetting/BG/BtnRestart"));
    EXPECT_FALSE(Shown("UISetting/BG/BtnInstall")) << "no install offered here";
    EXPECT_EQ(TextAt("UISetting/BG/txtUserID"), "User ID: " + app->platform().deviceId());
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM OpenUISetting 1"), events.end());

    // The default of true makes a reply without the onTarget field fail the check, so a changed
    // console answer cannot pass unnoticed.
    EXPECT_FALSE(Run("click UIManager/UISetting/BG/BtnReturn").value("onTarget", true)) << "not there to press";
    Click("UISetting/BG/BtnClose");
    Tick(0.9);
    EXPECT_FALSE(Shown("UISetting"));
    EXPECT_TRUE(Shown("UILogin"));
}

TEST_F(StartScreensTest, SettingsOfferTheInstallWhileTheSystemDoes) {
    LaunchToStartScreen();
    int asked = 0;
    // A callback stands for an offer by the system and null for none. The button follows that
    // state, and pressing it calls the callback once.
    app->platform().setInstallOffer([&asked] { ++asked; });
    Click("UILogin/BtnSetting");
    Tick(0.9);
    ASSERT_TRUE(Shown("UISetting/BG/BtnInstall"));
    Click("UISetting/BG/BtnInstall");
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Shown("UISetting/BG/BtnInstall")) << "the offer is used up once asked";

    Click("UISetting/BG/BtnClose");
    Tick(0.9);
    app->platform().setInstallOffer(nullptr);  // installed, or the system withdrew it
    Click("UILogin/BtnSetting");
    Tick(0.9);
    EXPECT_FALSE(Shown("UISetting/BG/BtnInstall"));
}

TEST_F(StartScreensTest, TheSwitchesFlipTheSavedSettingsAndComeBackAtTheNextStart) {
    LaunchToStartScreen();
    Click("UILogin/BtnSetting");
    Tick(0.9);
    EXPECT_TRUE(Shown("UISetting/BG/ToggleMusic/ON"));

    Click("UISetting/BG/ToggleMusic");
    EXPECT_FALSE(Player().isonToggleMusic);
    // Switching music off both mutes the source and stops it; switching it on restores a volume of
    // 0.7 and starts playback again. The sound source goes between 0 and 1.
    EXPECT_EQ(Audio().BGAudioSource->volume, 0.f);
    EXPECT_FALSE(Audio().BGAudioSource->isPlaying());
    EXPECT_TRUE(Shown("UISetting/BG/ToggleMusic/OFF"));
    EXPECT_FALSE(Shown("UISetting/BG/ToggleMusic/ON"));

    Click("UISetting/BG/ToggleMusic");
    EXPECT_TRUE(Player().isonToggleMusic);
    EXPECT_FLOAT_EQ(Audio().BGAudioSource->volume, 0.7f);
    EXPECT_TRUE(Audio().BGAudioSource->isPlaying());

    Click("UISetting/BG/ToggleSound");
    EXPECT_FALSE(Player().isonToggleSound);
    EXPECT_EQ(Audio().OtherAudioSource->volume, 0.f);
    EXPECT_TRUE(Shown("UISetting/BG/ToggleSound/OFF"));

    // Sound was left off and music on, so the two settings must come back independently and the
    // muted volume must be applied without opening the settings.
    Relaunch();
    Tick(5.1);
    EXPECT_FALSE(Player().isonToggleSound);
    EXPECT_TRUE(Player().isonToggleMusic);
    EXPECT_EQ(Audio().OtherAudioSource->volume, 0.f);
    Click("UILogin/BtnSetting");
    Tick(0.9);
    EXPECT_TRUE(Shown("UISetting/BG/ToggleSound/OFF")) << "the switches show the saved settings";
    Click("UISetting/BG/ToggleSound");
    EXPECT_TRUE(Player().isonToggleSound);
    EXPECT_EQ(Audio().OtherAudioSource->volume, 1.f);
}

// On the board: the bar's settings button, Play's choice box, and the settings panel's two extra buttons.
class StartScreensOnTheBoardTest : public StartScreensTest {
protected:
    // The player's flags are changed after the launch and before loading ends, since the start
    // screen acts on them as it opens. With isFirstLogin false no notice can cover the buttons the
    // tests click.
    void SetUp() override {
        StartScreensTest::SetUp();
        Launch();
        Player().isFirstLogin = false;
        Player().lastReciveSignDate = DateText::Now();  // the board opens no sign-in
        Tick(5.1);
    }
    void Play() {
        Click("UILogin/Bottom/BtnPlay");
        Tick(2);
    }
    // A pair of 2s in the top left corner, merged: the round has scored.
    void Merge() {
        // The 25 values run row by row, the first row being 2 2 4 8 16 and the second 4 8 16 2 4.
        // No other neighbours are equal, so the tap on cell 0 0 has one possible merge. A failed
        // ASSERT leaves this helper but not the calling test.
        ASSERT_TRUE(Run("board.set 2 2 4 8 16 4 8 16 2 4 8 16 2 4 8 16 2 4 8 16 2 4 8 16 2").value("ok", false));
        ASSERT_TRUE(Run("tapcell 0 0").value("ok", false));
        Tick(2);
        ASSERT_GT(Player().CurScore, 0);
    }
    void ReturnFromBoard() {
        Click("UIMain/BG/BtnReturn");
        Tick(0.5);
    }
    // Counts the whole event text, so a level event with another number would not be included.
    std::size_t LevelEvents() const {
        const auto e = sdk->events();
        return static_cast<std::size_t>(std::count(e.begin(), e.end(), "LEVEL 1 ENTER"));
    }
};

TEST_F(StartScreensOnTheBoardTest, PlayOpensTheBoardUnderTheBarAndSendsTheLevelEvent) {
    Play();
    EXPECT_TRUE(Shown("UIMain"));
    EXPECT_FALSE(Shown("UILogin"));
    EXPECT_EQ(LevelEvents(), 1u);
    EXPECT_EQ(DataManager::Instance().dtCDTime, engine::WallClock::now());
    const engine::Node* manager = Find("UIMain")->parent();
    EXPECT_GT(Find("UIMainAllButton")->siblingIndex(), Find("UIMain")->siblingIndex()) << "the bar lies over the board";
    EXPECT_NE(manager, nullptr);
    EXPECT_FALSE(Shown("UIMainAllButton/Bottom/BtnFreeCoin"));
    EXPECT_TRUE(Shown("UIMainAllButton/Top/BtnSetting"));
}

TEST_F(StartScreensOnTheBoardTest, PlayWithARoundLeftOnTheBoardAsksFirst) {
    Play();
    Merge();
    // Score and board are noted before leaving, because a resumed round must match both while a
    // new one would reset the score.
    const int score = Player().CurScore;
    const auto board = Run("board")["board"];
    ReturnFromBoard();
    EXPECT_FALSE(Shown("UILogin/UIPlayTips"));

    Click("UILogin/Bottom/BtnPlay");
    Tick(0.1);
    EXPECT_TRUE(Shown("UILogin/UIPlayTips"));
    EXPECT_FALSE(Shown("UIMain"));
    Click("UILogin/UIPlayTips/BG/BtnRestart");
    Tick(0.5);
    EXPECT_TRUE(Shown("UIMain"));
    EXPECT_EQ(Player().CurScore, score) << "resumed, not restarted";
    EXPECT_EQ(Run("board")["board"], board);
    // Still the one event from the first Play; the new game further down raises the count to 2.
    EXPECT_EQ(LevelEvents(), 1u) << "resuming is not a new level";

    ReturnFromBoard();
    Click("UILogin/Bottom/BtnPlay");
    Tick(0.1);
    Click("UILogin/UIPlayTips/BG/BtnNewGame");
    Tick(2);
    EXPECT_TRUE(Shown("UIMain"));
    EXPECT_FALSE(Shown("UILogin/UIPlayTips"));
    EXPECT_EQ(Player().CurScore, 0) << "a new round";
    EXPECT_EQ(LevelEvents(), 2u);
}

TEST_F(StartScreensOnTheBoardTest, TheChoiceBoxVideoSaysWhenThereIsNoneAndReportsItsReward) {
    Play();
    Merge();
    ReturnFromBoard();
    Click("UILogin/Bottom/BtnPlay");
    Tick(0.1);
    // With no video ready the tip appears, yet the request is still recorded. That is why its
    // reward can be answered afterwards and the click event checked.
    sdk->rewardedReady = false;
    Click("UILogin/UIPlayTips/BG/BtnContinue");
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "NO ADS");
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u) << "asked for either way";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM ClickUILoginBtnContinue 1"), events.end());
}

TEST_F(StartScreensOnTheBoardTest, SettingsOverTheBoardReturnToTheStartScreen) {
    Play();
    Click("UIMainAllButton/Top/BtnSetting");
    Tick(0.9);
    ASSERT_TRUE(Shown("UISetting/BG/BtnReturn"));
    ASSERT_TRUE(Shown("UISetting/BG/BtnRestart"));
    // An odd amount held in memory alone, so finding 77 in the save proves that the return button
    // wrote it.
    Player().coin = 77;
    Click("UISetting/BG/BtnReturn");
    EXPECT_EQ(sdk->count("ShowInterstitialAd"), 1u);
    // The ad has to be closed first; the checks on the panels follow its callback.
    ASSERT_TRUE(sdk->answer("ShowInterstitialAd", "onClosed"));
    Tick(0.9);
    EXPECT_FALSE(Shown("UISetting"));
    EXPECT_FALSE(Shown("UIMain"));
    EXPECT_TRUE(Shown("UILogin"));
    EXPECT_TRUE(Shown("UIMainAllButton/Bottom/BtnFreeCoin"));
    EXPECT_FALSE(Shown("UIMainAllButton/Top/BtnSetting"));
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 77) << "saved on the way out";
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM ClickUISettingReturn 1"), events.end());
}

TEST_F(StartScreensOnTheBoardTest, RestartInTheSettingsStartsANewRound) {
    // With no interstitial ready there is no close callback to wait for, so the restart has to go
    // ahead by itself.
    sdk->interstitialReady = false;
    Play();
    Merge();
    Click("UIMainAllButton/Top/BtnSetting");
    Tick(0.9);
    Click("UISetting/BG/BtnRestart");
    Tick(0.9);
    EXPECT_EQ(sdk->count("ShowInterstitialAd"), 0u) << "none ready: it goes on without";
    EXPECT_FALSE(Shown("UISetting"));
    // Extra time for the new round to be dealt before the board is checked.
    Tick(2);
    EXPECT_TRUE(Shown("UIMain"));
    EXPECT_EQ(Player().CurScore, 0);
}
