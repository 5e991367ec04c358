/*
 * Gives each test a scene over a temporary folder of its own, and holds the single journal that
 * recorders write and tests read.
 */
#include "SceneFixture.h"

#include <fstream>
#include <random>

#include "engine/Node.h"

namespace {
// The random suffix keeps tests running at the same time out of each other's folders.
std::filesystem::path freshDir() {
    std::random_device rd;
    auto d = std::filesystem::temp_directory_path() / ("twofold-engine-" + std::to_string(rd()));
    std::filesystem::create_directories(d);
    return d;
}
}  // namespace

SceneTest::SceneTest()
    : dir(freshDir()), resources(dir), scene(engine::SceneServices{&registry, &resources, nullptr, nullptr}) {
    registry.add<Recorder>("Recorder");
    // The journal is static and outlives a test, so earlier entries are dropped here.
    Recorder::journal().clear();
}

SceneTest::~SceneTest() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which in a destructor would end the
    // process.
    std::filesystem::remove_all(dir, ec);
}

void SceneTest::writeLayout(const std::string& path, const std::string& json) {
    const auto file = dir / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(file) << json;
}

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

std::string Recorder::label() const { return node() ? node()->name() : "?"; }
