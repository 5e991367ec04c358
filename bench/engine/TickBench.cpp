// The engine alone: one frame of a large, synthetic, idle UI tree, and of the same tree with running
// tweens. The game's own idle pass is BM_IdlePassBoard (bench/backend/sdl).
#include <benchmark/benchmark.h>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

// A panel controller doing what panels do each frame: almost nothing.
class Idle : public engine::Component {
protected:
    void update(float) override { benchmark::DoNotOptimize(this); }
};

// 20 panels of 10 rows of 10 nodes (images, texts, buttons), each panel with a controller.
void buildTree(engine::Scene& scene, int nodes) {
    int made = 0;
    while (made < nodes) {
        engine::Node* panel = scene.createNode("Panel" + std::to_string(made));
        panel->addComponent<Idle>();
        ++made;
        for (int r = 0; r < 10 && made < nodes; ++r) {
            engine::Node* row = scene.createNode("Row" + std::to_string(r), panel);
            row->addComponent<engine::Image>();
            ++made;
            for (int c = 0; c < 9 && made < nodes; ++c, ++made) {
                engine::Node* n = scene.createNode("Cell" + std::to_string(c), row);
                if (c % 3 == 0) n->addComponent<engine::Text>()->text = "1,234";
                else n->addComponent<engine::Image>();
                if (c % 3 == 1) n->addComponent<engine::Button>();
            }
        }
    }
}

void BM_IdleTick(benchmark::State& state) {
    engine::Scene scene;
    buildTree(scene, int(state.range(0)));
    scene.tick(1 / 60.f);
    for (auto _ : state) scene.tick(1 / 60.f);
    state.counters["nodes"] = double(scene.nodeCount());
}
BENCHMARK(BM_IdleTick)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TickWithTweens(benchmark::State& state) {
    engine::Scene scene;
    buildTree(scene, 2000);
    std::vector<engine::Node*> targets;
    for (std::size_t i = 0; i < scene.root()->childCount(); ++i)
        for (std::size_t r = 0; r < scene.root()->child(i)->childCount(); ++r) targets.push_back(scene.root()->child(i)->child(r));
    const auto tweens = std::size_t(state.range(0));
    auto restart = [&] {
        for (std::size_t i = 0; i < tweens; ++i) {
            engine::Node* n = targets[i % targets.size()];
            switch (i % 4) {
                case 0: engine::moveTo(n, {float(i), 100, 0}, 1e9f); break;
                case 1: engine::scaleTo(n, 0.5f, 1e9f); break;
                case 2: engine::rotateTo(n, 90, 1e9f); break;
                default: engine::fadeTo(n, 0, 1e9f); break;
            }
        }
    };
    restart();
    for (auto _ : state) scene.tick(1 / 60.f);
    state.counters["tweens"] = double(scene.runningTweenCount());
}
BENCHMARK(BM_TickWithTweens)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
