#pragma once

namespace sim {

// SIGINT and SIGTERM only set a flag in the simulator's process, so a run can end its day processes
// and remove its scratch folder before it goes; a day's process restores the default actions.
void CatchStopSignals();
void RestoreStopSignals();
// The signal that asked the run to stop; 0 while none has.
int StopSignal();
// Ends the process by the signal that asked it to stop, as the signal itself would have.
[[noreturn]] void EndByStopSignal();

}  // namespace sim
