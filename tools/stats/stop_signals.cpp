/*
 * Turns the first SIGINT, SIGTERM or SIGHUP into state that ordinary code can poll or wait on: the
 * handler records the number, raises the flag, then writes a byte into a pipe whose read end is
 * handed out. CatchStopSignals has to run first, since the descriptor is -1 until then.
 */
#include "tools/stats/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace velmoria::stats {

namespace {

std::atomic<bool> gStop{false};
volatile std::sig_atomic_t gStopSignal = 0;
int gStopEnds[2] = {-1, -1};

void OnStopSignal(int signal) {
  gStopSignal = signal;
  gStop.store(true);
  if (gStopEnds[1] >= 0) {
    // write may change errno, and the handler can interrupt code about to read it.
    const int saved = errno;
    const char mark = 's';
    // The pipe is never read: once full it stays readable, which is all a wait needs.
    [[maybe_unused]] const ssize_t ignored = ::write(gStopEnds[1], &mark, 1);
    errno = saved;
  }
}

}  // namespace

void CatchStopSignals() {
  // Non-blocking, so that a full pipe makes the handler's write fail instead of hanging.
  if (::pipe2(gStopEnds, O_CLOEXEC | O_NONBLOCK) != 0) gStopEnds[0] = gStopEnds[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

const std::atomic<bool>& StopRequested() {
  return gStop;
}

int StopDescriptor() {
  return gStopEnds[0];
}

int StoppedStatus() {
  return 128 + gStopSignal;
}

std::string StopSignalName() {
  switch (gStopSignal) {
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "SIGTERM";
  }
}

}  // namespace velmoria::stats
