#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

// A scene with a registry and a resources folder of its own, for layouts written by the test.
class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;
    void writeLayout(const std::string& path, const std::string& json);
    // Ticks n frames of 1/60 s.
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) scene.tick(dt);
    }

    std::filesystem::path dir;
    engine::ComponentRegistry registry;
    engine::Resources resources;
    engine::Scene scene;
};

// Records every lifecycle hook it receives into a shared journal, as "name:hook".
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& journal();
    std::string label() const;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onDisable() override { note("disable"); }
    void onFocus(bool f) override { note(f ? "focus" : "blur"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) { journal().push_back(label() + ":" + hook); }
};
