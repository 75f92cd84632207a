#pragma once

#include <atomic>
#include <string>

namespace velmoria::stats {

// SIGINT, SIGTERM and SIGHUP (a closed terminal, a dropped ssh session) stop a run: it ends
// after the deals in hand, keeps its checkpoint and reports those finished. A second signal
// of the same kind ends the program at once, as it would without these. SIGPIPE is ignored:
// the progress going into a pipe nobody reads any more does not end the run, and a write to
// standard output that fails so is said as any other.
void CatchStopSignals();

// Set by the first stop signal.
const std::atomic<bool>& StopRequested();
// A descriptor that becomes readable with the first stop signal, for a wait to end on; -1 when
// none could be made.
int StopDescriptor();
// The status of a program the signal ended, as the shell gives it: 128 + its number.
int StoppedStatus();
// "SIGINT", "SIGTERM" or "SIGHUP".
std::string StopSignalName();

}  // namespace velmoria::stats
