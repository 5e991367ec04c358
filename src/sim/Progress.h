#pragma once
#include <chrono>

namespace sim {

// A progress bar on standard error: players done and the time left at the pace so far.
class Progress {
public:
    Progress(int total, bool shown) : total_(total), shown_(shown), start_(std::chrono::steady_clock::now()) {}
    void Update(int done);
    void Finish();

private:
    int total_;
    bool shown_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace sim
