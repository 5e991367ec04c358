#include "BoardFixture.h"

#include <algorithm>

#include <unistd.h>

#include "data/DataManager.h"
#include "data/DateText.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "frame/EventManager.h"
#include "frame/FrameRegistration.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "game/GameLayer.h"
#include "game/ItemCard.h"
#include "game/ItemPool.h"
#include "sdk/VelkraApp.h"

namespace {

// The process id keeps test processes that run at once out of each other's directories, and the
// removal drops files left under the same name.
std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("twofold-game-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

template <class T>
T* standIn(engine::App& app, UIManager& manager, std::string_view name) {
    engine::Node* n = app.scene().createNode(std::string(name), manager.node());
    n->setActive(false);
    auto* c = n->addComponent<T>();
    manager.uis.emplace(std::string(name), c);
    return c;
}

}  // namespace

VelkraSDK::JavaValue RecordingBridge::callStatic(std::string_view, std::string_view method,
                                                 std::vector<VelkraSDK::JavaValue> args) {
    methods.emplace_back(method);
    if (method == "InterstitialIsReady") return interstitialReady;
    if (method == "Event") {
        std::string line;
        for (const auto& a : args) line += (line.empty() ? "" : " ") + std::get<std::string>(a);
        events.push_back(line);
    }
    // The listener runs before this call returns, so an ad is closed within the call that shows
    // it; a null listener is skipped.
    if (method == "ShowInterstitialAd")
        if (auto listener = std::get<std::shared_ptr<VelkraSDK::JavaProxy>>(args.at(0))) listener->invoke("onClosed", {});
    return {};
}

bool RecordingBridge::sent(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

GameHarness::GameHarness(const std::string& name) : dataDir(freshDataDir(name)), app(TWOFOLD_TEST_RESOURCES, dataDir, audio) {
    VelkraSDK::VelkraApp::SetBridge(sdk);
    engine::Random::seed(20240611);
    engine::Log::clear();
    DataManager::Instance().playerData = PlayerData{};
    DataManager::Instance().playerData.isOrganic = false;
    DataManager::Instance().playerData.lastReciveSignDate = DateText::Now();
    registerFrameComponents(app.registry());
    registerGameComponents(app.registry());
    app.registry().add<FakeSpaceShip>("UISpaceShip");
    registerGameCommands(app.console(), app);
    engine::registerEngineCommands(app.console(), app);

    engine::Node* managerNode = app.scene().createNode("UIManager");
    manager = static_cast<UIManager*>(managerNode->addComponent(app.registry().create("UIManager")));
    coinCard = standIn<FakeRewardCard>(app, *manager, "UICoinCard");
    cashCard = standIn<FakeRewardCard>(app, *manager, "UICashCard");
    propOffer = standIn<FakePropOffer>(app, *manager, "UIPropTips");
    board = manager->GetUIComponent<UIMain>(UIName::UIMain);
    // Fatal gtest assertions cannot be used in a constructor, so a board that fails to open is
    // reported by a throw.
    if (!board) throw std::runtime_error("the board could not be opened");
    settle();
}

// The app shuts down first, while the bridge, the event listeners and its data directory still
// exist.
GameHarness::~GameHarness() {
    app.shutdown();
    EventManager::RemoveAllEvents();
    VelkraSDK::VelkraApp::SetBridge(nullptr);
    std::filesystem::remove_all(dataDir);
}

// The last frame is shortened to end on the asked time: 0.04 s gives two frames of 1/60 s and one
// of about 0.0067 s. The 1e-9 margin keeps rounding in the sum from adding a sliver of a frame.
void GameHarness::run(double seconds, double step) {
    for (double t = 0; t < seconds - 1e-9; t += step) app.tick(static_cast<float>(std::min(step, seconds - t)));
}

bool GameHarness::tap(int row, int col) {
    const auto answer = console("tapcell " + std::to_string(row) + " " + std::to_string(col));
    app.tick(1.f / 60.f);
    return answer["ok"].get<bool>();
}

bool GameHarness::click(const std::string& pathBelowBoard) { return clickPath(board->node()->path() + "/" + pathBelowBoard); }

bool GameHarness::clickPath(const std::string& path) {
    const auto answer = console("click " + path);
    app.tick(1.f / 60.f);
    return answer["ok"].get<bool>();
}

// Reads row by row, so cell (r, c) is at r * 5 + c; an empty cell reads 0.
std::vector<int> GameHarness::values() const {
    std::vector<int> out;
    for (const auto& row : board->arrayItemCard)
        for (const ItemCard* card : row) out.push_back(card ? card->ci->size : 0);
    return out;
}

// A step right moves the index by 2 and a step down by 1, never by a multiple of 4, so neighbours
// differ: row 0 is 2 8 2 8 2 and row 1 is 4 16 4 16 4.
std::vector<int> GameHarness::noMoves() {
    static const int kinds[4] = {2, 4, 8, 16};
    std::vector<int> v;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) v.push_back(kinds[(r + 2 * c) % 4]);
    return v;
}

// Counts direct children, active or not, and leaves out destroyed nodes that are still listed.
int GameHarness::cardNodesUnder(const engine::Node* parent) const {
    int n = 0;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->getComponent<ItemCard>() && !parent->child(i)->isDestroyed()) ++n;
    return n;
}

void BoardTest::expectWhole() const {
    ASSERT_TRUE(board->IsBoardWhole());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const ItemCard* card = board->arrayItemCard[r][c];
            ASSERT_NE(card, nullptr) << "cell " << r << "," << c;
            EXPECT_EQ(card->ci->rowIndex, r);
            EXPECT_EQ(card->ci->colIndex, c);
            EXPECT_EQ(card->dropNum, 0);
            EXPECT_EQ(card->node()->parent(), board->cardArea);
            EXPECT_TRUE(card->node()->activeSelf());
            EXPECT_TRUE(card->IsTapEnabled());
            EXPECT_EQ(card->node()->scale(), (engine::Vec3{1, 1, 1}));
            const engine::Vec3 p = card->node()->position(), slot = board->SlotOf(r, c);
            EXPECT_NEAR(p.x, slot.x, 0.01) << "cell " << r << "," << c;
            EXPECT_NEAR(p.y, slot.y, 0.01) << "cell " << r << "," << c;
        }
    // No orphan: the card area holds the 25 board views only, the pool exactly its spares.
    EXPECT_EQ(cardNodesUnder(board->cardArea), 25);
    EXPECT_EQ(cardNodesUnder(board->itemPool->node()), static_cast<int>(board->itemPool->ItemCardPool.size()));
}
