#include "sim/StopSignal.h"

#include <csignal>
#include <cstdlib>

namespace sim {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void Caught(int signal) { stopSignal = signal; }

void Install(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for a day's process returns at once with EINTR.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void CatchStopSignals() { Install(Caught); }

void RestoreStopSignals() { Install(SIG_DFL); }

int StopSignal() { return stopSignal; }

void EndByStopSignal() {
    const int signal = stopSignal ? stopSignal : SIGTERM;
    RestoreStopSignals();
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace sim
