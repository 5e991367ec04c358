// Runs the game in its window like `twofold` does, takes it to a screen through its console, and
// reports what a player waits for and what the machine pays: the time from launch to the first
// drawn frame, the work of the drawn frames and of the passes between them, the process's CPU
// share, and resident memory. Fails (exit code 1) when the screen it names is not reached or the
// activity it names does not happen.
//   twofold_window_probe [--since-ns NS] [--scene S] [--seconds S] [--x-pid PID] [twofold options...]
// Scenes: start (the start screen at rest), board (the board at rest; also times the frames that
// follow Play), moves (a move a second, each tapped on a board at rest with nothing in front of it,
// a panel in the way closed first; nine in ten taps must change the board), wheel (the prize wheel
// spinning), panels (panels opening and closing), session (all of these in turn; memory after it).
// --since-ns is the launch moment (CLOCK_REALTIME, as `date +%s%N` prints it); without it the
// first frame is timed from main().
// --x-pid names the X server's process, whose CPU share is then reported for each stretch too.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "GameScript.h"
#include "MovePlayer.h"
#include "app/Options.h"
#include "app/WindowMain.h"
#include "backend/sdl/WindowRunner.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {

using benchscript::Step;

double realtimeSeconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The part of it spent in the kernel (waking and parking the draw workers, the X connection).
double kernelSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6;
}

// User and system CPU seconds of another process (0 when it cannot be read).
double processCpuSeconds(long pid) {
    if (pid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::atof(field.c_str());  // utime, stime
    return ticks / double(sysconf(_SC_CLK_TCK));
}

double statusMegabytes(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024;
    return 0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// One measured stretch: the passes' work, which of them drew, and the CPU time it took.
struct Stretch {
    std::string name;
    double begin = 0, end = 0, cpuBegin = 0, cpuEnd = 0, kernelBegin = 0, kernelEnd = 0;
    long xPid = 0;
    double xBegin = 0, xEnd = 0;
    std::vector<double> drawn, idle, drawnCpu;

    void report() const {
        const double wall = end - begin;
        std::printf("%-8s drawn frames %zu, passes without drawing %zu, in %.1f s\n", name.c_str(), drawn.size(), idle.size(), wall);
        std::printf("%-8s frame work median %.2f ms, p99 %.2f ms, max %.2f ms\n", name.c_str(), percentile(drawn, 0.5) * 1e3,
                    percentile(drawn, 0.99) * 1e3, percentile(drawn, 1) * 1e3);
        std::printf("%-8s frame work in CPU time median %.2f ms, p99 %.2f ms, max %.2f ms\n", name.c_str(),
                    percentile(drawnCpu, 0.5) * 1e3, percentile(drawnCpu, 0.99) * 1e3, percentile(drawnCpu, 1) * 1e3);
        const double cpu = cpuEnd - cpuBegin;
        std::printf("%-8s CPU %.2f %% of one core, %.0f %% of it in the kernel\n", name.c_str(), wall > 0 ? cpu / wall * 100 : 0,
                    cpu > 0 ? (kernelEnd - kernelBegin) / cpu * 100 : 0);
        if (xPid > 0) std::printf("%-8s X server CPU %.2f %% of one core\n", name.c_str(), wall > 0 ? (xEnd - xBegin) / wall * 100 : 0);
    }
};

class Probe : public backend::FrameObserver {
public:
    Probe(double launched, double seconds, std::string scene, long xPid)
        : launched_(launched), seconds_(seconds), scene_(std::move(scene)), xPid_(xPid) {}

    bool known() const {
        return scene_ == "start" || scene_ == "board" || scene_ == "moves" || scene_ == "wheel" || scene_ == "panels" ||
               scene_ == "session";
    }

    bool frameDone(engine::App& app, const backend::FrameReport& r) override {
        const double now = realtimeSeconds();
        if (firstFrame_ < 0) {
            firstFrame_ = now - launched_;
            firstBusy_ = r.busySeconds;
            start_ = now;
            plan(app);
        }
        if (afterPlay_ && r.drawn && now < playAt_ + 1.0) {
            afterPlayMax_ = std::max(afterPlayMax_, r.busySeconds);
            afterPlayCpu_ = std::max(afterPlayCpu_, r.cpuSeconds);
        }
        if (measuring_) (r.drawn ? measuring_->drawn : measuring_->idle).push_back(r.busySeconds);
        if (measuring_ && r.drawn) measuring_->drawnCpu.push_back(r.cpuSeconds);
        while (next_ < actions_.size() && now >= due_) {
            if (!actions_[next_](app, now)) return false;
            if (++next_ < actions_.size()) due_ = now + waits_[next_];
        }
        return next_ < actions_.size();
    }

    int report() const {
        if (!failure_.empty()) {
            std::fprintf(stderr, "twofold_window_probe: %s: %s\n", scene_.c_str(), failure_.c_str());
            return 1;
        }
        std::printf("first frame        %.1f ms after launch (that frame itself: %.1f ms)\n", firstFrame_ * 1e3, firstBusy_ * 1e3);
        if (afterPlay_)
            std::printf("after Play         the slowest frame of the first second: %.2f ms (CPU time %.2f ms)\n", afterPlayMax_ * 1e3,
                        afterPlayCpu_ * 1e3);
        for (const auto& s : stretches_) s.report();
        if (mover_.taps() > 0) std::printf("moves    %s\n", mover_.counts().c_str());
        std::printf("resident memory    %.1f MB at the end, peak %.1f MB\n", rss_, peak_);
        return 0;
    }

private:
    using Action = std::function<bool(engine::App&, double)>;

    void then(double wait, Action a) {
        waits_.push_back(wait);
        actions_.push_back(std::move(a));
        if (actions_.size() == 1) due_ = start_ + wait;
    }
    void steps(const std::vector<Step>& list) {
        for (const Step& s : list)
            then(s.wait, [this, s](engine::App& app, double) { return benchscript::run(app, s, failure_) || fail(failure_); });
    }
    void check(std::function<bool(engine::App&)> ok, std::string what) {
        then(0, [this, ok = std::move(ok), what = std::move(what)](engine::App& app, double) { return ok(app) || fail(what); });
    }
    bool fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }
    // A measured stretch of `seconds`, with `every` run each `period` seconds in it.
    void measure(const std::string& name, double seconds, double period, Action every) {
        then(0, [this, name](engine::App&, double now) {
            Stretch s;
            s.name = name, s.begin = now, s.cpuBegin = cpuSeconds(), s.kernelBegin = kernelSeconds();
            s.xPid = xPid_, s.xBegin = processCpuSeconds(xPid_);
            stretches_.push_back(std::move(s));
            measuring_ = &stretches_.back();
            return true;
        });
        for (double t = 0; period > 0 && t + period <= seconds + 1e-9; t += period) then(t == 0 ? 0 : period, every);
        then(period > 0 ? seconds - std::floor(seconds / period - 1e-9) * period : seconds, [this](engine::App&, double now) {
            measuring_->end = now;
            measuring_->cpuEnd = cpuSeconds();
            measuring_->kernelEnd = kernelSeconds();
            measuring_->xEnd = processCpuSeconds(xPid_);
            measuring_ = nullptr;
            return true;
        });
    }

    void plan(engine::App&) {
        stretches_.reserve(8);
        const bool all = scene_ == "session";
        steps(benchscript::toStartScreen());
        check([](engine::App& app) { return benchscript::shown(app, "UIManager/UILogin"); }, "the start screen did not show");
        if (scene_ == "start" || all) measure("start", seconds_, 0, nullptr);
        if (scene_ == "start") return finish();
        then(0, [this](engine::App&, double now) {
            afterPlay_ = true;
            playAt_ = now;
            return true;
        });
        steps(benchscript::toBoard());
        check([](engine::App& app) { return benchscript::boardValues(app).size() == 25; }, "the board did not show");
        if (scene_ == "board" || all) measure("board", seconds_, 0, nullptr);
        if (scene_ == "moves" || all) {
            // A look every 0.1 s; a move a second while the board is at rest and clear.
            measure("moves", seconds_, 0.1, [this](engine::App& app, double now) {
                if (mover_.step(app, now - lastTap_ >= 1.0)) lastTap_ = now;
                return true;
            });
            then(1.0, [this](engine::App& app, double) {
                mover_.finish(app);
                std::string why;
                return mover_.verdict(int(seconds_), why) || fail(why);
            });
        }
        if (scene_ == "wheel" || all) {
            steps(benchscript::toWheel());
            check([](engine::App& app) { return !std::isnan(benchscript::wheelTurn(app)); }, "the wheel did not open");
            // A spin lasts 3 s; its prize panel is closed before the next.
            measure("wheel", 3.0, 3.0, [this](engine::App& app, double) { return startSpin(app); });
            then(0, [this](engine::App& app, double) {
                return benchscript::wheelTurn(app) != turnBefore_ || fail("the wheel did not turn");
            });
        }
        if (all) {
            // Back to the board, as a player goes: the spin's prize panel closed, then the wheel, so
            // the panels below open over the board rather than under a prize panel left open.
            then(1.5, [this](engine::App& app, double) {
                for (const char* prize : {"UITurntableGift", "UITurntableProp"})
                    if (benchscript::shown(app, std::string("UIManager/") + prize))
                        return benchscript::closePanel(app, prize) || fail(std::string("the prize panel ") + prize + " did not close");
                return fail("the spin's prize panel did not show");
            });
            then(1.0, [this](engine::App& app, double) { return benchscript::closePanel(app, "UITurntable") || fail("the wheel did not close"); });
            check([](engine::App& app) { return !benchscript::shown(app, "UIManager/UITurntable"); }, "the wheel did not close");
        }
        if (scene_ == "panels" || all) {
            // Each panel scales in, stays a second, and closes; the next opens once it has gone (a
            // close click that another panel took would leave it open).
            measure("panels", 8.0, 1.0, [this](engine::App& app, double) {
                const std::string name = kPanels[(panel_ / 2) % 4];
                const bool opening = panel_++ % 2 == 0;
                if (opening && !closed(app)) return false;
                if (opening) return benchscript::openPanel(app, name) || fail("the panel " + name + " did not open");
                lastClosed_ = name;
                return benchscript::closePanel(app, name) || fail("the panel " + name + " did not close");
            });
            then(0, [this](engine::App& app, double) { return closed(app); });
        }
        finish();
    }

    // Whether the panel closed last (if any) has gone.
    bool closed(engine::App& app) {
        return lastClosed_.empty() || !benchscript::shown(app, "UIManager/" + lastClosed_) ||
               fail("the panel " + lastClosed_ + " did not close");
    }

    bool startSpin(engine::App& app) {
        turnBefore_ = benchscript::wheelTurn(app);
        std::string why;
        return benchscript::run(app, {0, std::string("click ") + benchscript::kWheelStart}, why) || fail(why);
    }

    void finish() {
        then(0, [this](engine::App&, double) {
            rss_ = statusMegabytes("VmRSS:");
            peak_ = statusMegabytes("VmHWM:");
            return true;
        });
    }

    static constexpr const char* kPanels[] = {"UISetting", "UIDailyTask", "UIFreeReward", "UISignIn"};
    double launched_, seconds_;
    std::string scene_;
    long xPid_;
    double firstFrame_ = -1, firstBusy_ = 0, start_ = 0, rss_ = 0, peak_ = 0;
    bool afterPlay_ = false;
    double playAt_ = 0, afterPlayMax_ = 0, afterPlayCpu_ = 0;
    std::vector<Action> actions_;
    std::vector<double> waits_;
    std::size_t next_ = 0;
    double due_ = 0;
    std::vector<Stretch> stretches_;
    Stretch* measuring_ = nullptr;
    benchscript::MovePlayer mover_;
    double lastTap_ = -1e9;
    float turnBefore_ = 0;
    int panel_ = 0;
    std::string lastClosed_;
    std::string failure_;
};

}  // namespace

int main(int argc, char** argv) {
    double launched = realtimeSeconds(), seconds = 10;
    long xPid = 0;
    std::string scene = "start";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--since-ns" && i + 1 < argc) launched = std::atof(argv[++i]) * 1e-9;
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--scene" && i + 1 < argc) scene = argv[++i];
        else if (a == "--x-pid" && i + 1 < argc) xPid = std::atol(argv[++i]);
        else rest.push_back(argv[i]);
    }
    std::string error;
    const auto options = app::parseOptions(int(rest.size()), rest.data(), error);
    if (!options) {
        std::fprintf(stderr, "twofold_window_probe: %s\n", error.c_str());
        return 2;
    }
    // The same deals each run, so runs of a scene compare (the game's own main seeds the same way).
    if (options->seed) engine::Random::seed(*options->seed);
    const auto resources = options->resources.empty() ? engine::Resources::locateDefault(argv[0]) : options->resources;
    Probe probe(launched, seconds, scene, xPid);
    if (!probe.known()) {
        std::fprintf(stderr, "twofold_window_probe: unknown scene %s\n", scene.c_str());
        return 2;
    }
    const int code = app::runWindow(*options, resources, &probe);
    return code == 0 ? probe.report() : code;
}
