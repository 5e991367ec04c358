/*
 * Feeds JSON text to the player model's parser and checks both outcomes: a partial file yields a
 * model with the remaining members at their defaults, and an unusable one yields no model but an
 * error text naming the culprit.
 */
#include <gtest/gtest.h>

#include "sim/PlayerModel.h"

namespace {

TEST(PlayerModel, AFileNamesOnlyWhatItChanges) {
    std::string error;
    const auto m = sim::PlayerModel::fromJson(
        nlohmann::json::parse(R"({"video_accept": 0.25, "session_minutes": [1, 2], "host": {"cashout_policy": "accept"}})"),
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->videoAccept, 0.25);
    EXPECT_EQ(m->sessionMinutes.min, 1);
    EXPECT_EQ(m->sessionMinutes.max, 2);
    EXPECT_EQ(m->cashoutPolicy, "accept");
    // Expected values come from a default-constructed model, not literals, so retuning a default
    // does not break this test.
    const sim::PlayerModel defaults;
    EXPECT_EQ(m->freeCoin, defaults.freeCoin);
    EXPECT_EQ(m->rewardedFill, defaults.rewardedFill);
    // What the run reports as its model reads back as the same model.
    const auto again = sim::PlayerModel::fromJson(m->toJson(), error);
    ASSERT_TRUE(again) << error;
    // Compares the JSON forms, so a member that toJson leaves out would go unnoticed here.
    EXPECT_EQ(again->toJson(), m->toJson());
}

TEST(PlayerModel, RejectsWhatItCannotUseWithTheMemberNamed) {
    // Each pair is a file's text and a piece its error must contain. Keys match exactly:
    // videoAccept, the C++ spelling of video_accept, is refused rather than ignored.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"video_accept": 1.5})", "video_accept"},
        {R"({"videoAccept": 0.5})", "videoAccept"},
        {R"({"session_minutes": [5, 2]})", "session_minutes"},
        {R"({"card_choice": "best"})", "card_choice"},
        {R"({"host": {"cashout_policy": "maybe"}})", "cashout_policy"},
        {R"({"host": {"rewarded_fill": "high"}})", "rewarded_fill"},
        {R"([1, 2])", "object"},
        // 96 hours of play a day.
        {R"({"sessions_per_day": [24, 24], "session_minutes": [240, 240]})", "hours a day"},
        {R"({"organic_share": -0.1})", "organic_share"},
        {R"({"revenue": {"banner": 0.01}})", "revenue.banner"},
        {R"({"revenue": {"rewarded_video": -1}})", "revenue.rewarded_video"},
    };
    for (const auto& [text, named] : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(sim::PlayerModel::fromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_NE(error.find(named), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
