/*
 * Checks how a JSON layout becomes nodes: a fault gives a null result and an error in the log,
 * while good values arrive on the nodes and widgets. It also covers which resource paths are
 * accepted, and how layouts parsed by one Resources object can be handed to another over the same
 * folder. The scene tests write their layouts into the fixture's folder and load them by a path
 * without the .json ending.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"

TEST_F(SceneTest, LayoutFaultsNameTheFileAndTheFaultAndBuildNothing) {
    struct Case {
        const char* json;  // nullptr: no file at all
        const char* expected;
    };
    // Each expected text is a part of the last log line. A prefix such as "P/C:" is the path of
    // the node at fault, here child C of P.
    const Case cases[] = {
        {nullptr, "missing layout"},
        {"{\"name\": \"P\", ", "not valid JSON"},
        {R"({"name": "P", "components": ["NoSuchThing"]})", "P: unknown component \"NoSuchThing\""},
        {R"({"name": "P", "children": [{"name": "C", "sprocket": {}}]})", "P/C: unknown field \"sprocket\""},
        {R"({"name": "P", "image": {"sprite": 7}})", "P: image: \"sprite\" must be a text"},
        {R"({"name": "P", "size": [1, 2, 3]})", "P: \"size\" must be a list of 2 to 2 numbers"},
        {R"({"name": "P", "text": {"align": "sideways"}})", "unknown alignment \"sideways\""},
        // A widget refused after it was made is freed (the leak checker sees it otherwise).
        {R"({"name": "P", "text": {"text": "x", "txet": "y"}})", "P: text: unknown field \"txet\""},
        {R"({"name": "P", "dropdown": {"options": [{"text": "a", "img": ""}]}})", "P: dropdown: option: unknown field \"img\""},
        {R"({"children": []})", "a node needs a non-empty \"name\""},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Every case has a path of its own, Bad0, Bad1 and so on, so none can meet another's file.
        const std::string path = "Prefabs/Bad" + std::to_string(i++);
        if (c.json) writeLayout(path, c.json);
        // Emptied for each case, so the last line read below comes from this load.
        engine::Log::clear();
        EXPECT_EQ(scene.instantiate(path), nullptr) << path;
        const auto lines = engine::Log::all();
        // Must stop the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << path;
        EXPECT_NE(lines.back().text.find(c.expected), std::string::npos) << lines.back().text;
        // substr(8) drops "Prefabs/", which leaves "Bad0" for the first case.
        EXPECT_NE(lines.back().text.find(path.substr(8)), std::string::npos) << "names the file: " << lines.back().text;
        EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
    }
    // No refused layout left a partly built node under the root.
    EXPECT_EQ(scene.root()->childCount(), 0u);
}

TEST_F(SceneTest, LayoutValuesReachTheNodesAndWidgets) {
    // Short forms are used on purpose: two numbers for "pos" leave z at 0, and a single "scale" of
    // 2 fills all three axes. Colours come both as hex, where the last pair 80 is alpha 128 of
    // 255, and as a list of four numbers from 0 to 1.
    writeLayout("Prefabs/UI/Card", R"({"name": "Card", "tag": "ItemCard", "pos": [10, 20], "scale": 2, "rot": 45,
        "size": [180, 200], "pivot": [0, 1], "active": false,
        "image": {"sprite": "Image/CardIcon/8", "color": "#ff000080"},
        "children": [{"name": "txtSize", "text": {"text": "8", "size": 60, "color": [0, 0, 1, 1], "align": "left"}}]})");
    engine::Node* n = scene.instantiate("Prefabs/UI/Card");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->tag(), "ItemCard");
    EXPECT_EQ(n->position(), (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(n->scale(), (engine::Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(n->rotation(), 45);
    EXPECT_EQ(n->size(), (engine::Vec2{180, 200}));
    EXPECT_FALSE(n->activeSelf());
    auto* img = n->getComponent<engine::Image>();
    EXPECT_EQ(img->sprite, "Image/CardIcon/8");
    EXPECT_NEAR(img->color.a, 128 / 255.f, 1e-6);
    auto* t = n->find("txtSize")->getComponent<engine::Text>();
    EXPECT_EQ(t->fontSize, 60);
    EXPECT_EQ(t->align, engine::TextAlign::Left);
    EXPECT_FLOAT_EQ(t->color.b, 1);
}

TEST(Resources, PathsThatLeaveTheResourcesAreRefused) {
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "Image/../../x", "Image\\x", "", "Image/./x"})
        EXPECT_FALSE(engine::Resources::isSafePath(bad)) << bad;
    for (const char* good : {"Image/CardIcon/8", "Prefabs/UI/UISignIn", "Image/Flag/US"})
        EXPECT_TRUE(engine::Resources::isSafePath(good)) << good;
}

TEST_F(SceneTest, LayoutsAdoptedFromResourcesOverTheSameFolderAreNotReadAgain) {
    writeLayout("Prefabs/Box", R"({"name": "Box", "size": [30, 40]})");
    std::string error;
    engine::Resources parsed(dir);
    ASSERT_NE(parsed.prefab("Prefabs/Box", &registry, error), nullptr) << error;
    // With the file gone, a later success can only come from the layout that parsed already holds.
    std::filesystem::remove(dir / "Prefabs/Box.json");

    // Same layout path under another folder, and without a size, so taking it by mistake would
    // give a box instead of null.
    writeLayout("other/Prefabs/Box", R"({"name": "Box"})");
    engine::Resources elsewhere(dir / "other");
    ASSERT_NE(elsewhere.prefab("Prefabs/Box", &registry, error), nullptr) << error;
    resources.adoptPrefabs(elsewhere);
    EXPECT_EQ(scene.instantiate("Prefabs/Box"), nullptr) << "nothing adopted from another folder";
    // The load that just failed must not stick: the same path succeeds once the layout is adopted.
    resources.adoptPrefabs(parsed);
    engine::Node* box = scene.instantiate("Prefabs/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size().x, 30);
}
