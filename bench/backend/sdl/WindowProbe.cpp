// Runs the game in its window like `twofold` does and reports what a player waits for: the time
// from process start to the first drawn frame, frame times, and resident memory after a while.
//   twofold_window_probe [--since-ns NS] [--seconds S] [twofold options...]
// --since-ns is the launch moment (CLOCK_REALTIME, as `date +%s%N` prints it); without it the
// first frame is timed from main().
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/WindowMain.h"
#include "backend/sdl/WindowRunner.h"
#include "engine/Resources.h"

namespace {

double realtimeSeconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double residentMegabytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

class Probe : public backend::FrameObserver {
public:
    Probe(double launched, double seconds) : launched_(launched), seconds_(seconds) {}

    bool frameDrawn(double busy, double interval) override {
        const double now = realtimeSeconds();
        if (firstFrame_ < 0) {
            firstFrame_ = now - launched_;
            firstBusy_ = busy;
            start_ = now;
            return true;
        }
        busy_.push_back(busy);
        intervals_.push_back(interval);
        if (now - start_ < seconds_) return true;
        rss_ = residentMegabytes();
        return false;
    }

    void report() const {
        std::printf("first frame        %.1f ms after launch (that frame itself: %.1f ms)\n", firstFrame_ * 1e3, firstBusy_ * 1e3);
        std::printf("frames             %zu in %.0f s\n", busy_.size(), seconds_);
        std::printf("frame work         median %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(busy_, 0.5) * 1e3,
                    percentile(busy_, 0.99) * 1e3, percentile(busy_, 1) * 1e3);
        std::printf("frame interval     median %.2f ms, p99 %.2f ms\n", percentile(intervals_, 0.5) * 1e3,
                    percentile(intervals_, 0.99) * 1e3);
        std::printf("resident memory    %.1f MB after %.0f s\n", rss_, seconds_);
    }

private:
    double launched_, seconds_;
    double firstFrame_ = -1, firstBusy_ = 0, start_ = 0, rss_ = 0;
    std::vector<double> busy_, intervals_;
};

}  // namespace

int main(int argc, char** argv) {
    double launched = realtimeSeconds(), seconds = 10;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--since-ns" && i + 1 < argc) launched = std::atof(argv[++i]) * 1e-9;
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else rest.push_back(argv[i]);
    }
    std::string error;
    const auto options = app::parseOptions(int(rest.size()), rest.data(), error);
    if (!options) {
        std::fprintf(stderr, "twofold_window_probe: %s\n", error.c_str());
        return 2;
    }
    const auto resources = options->resources.empty() ? engine::Resources::locateDefault(argv[0]) : options->resources;
    Probe probe(launched, seconds);
    const int code = app::runWindow(*options, resources, &probe);
    if (code == 0) probe.report();
    return code;
}
