#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace velmoria::stats {

// The clock the tool's rules about time are judged by: the steady clock in the program, one that
// a test moves in its tests.
using TClock = std::chrono::steady_clock;
using TNow = std::function<TClock::time_point()>;

inline TClock::time_point SteadyNow() {
  return TClock::now();
}

// A period by a clock: due once `period` has gone by since it began, then again each time
// `period` has gone by since it was last due. Asked late, it runs on from the time it was asked.
class TPeriod {
 public:
  TPeriod(TNow now, TClock::duration period) : Now(std::move(now)), Period(period), Last(Now()) {}

  // Whether the period has gone by; when it has, it begins again.
  bool Due() {
    const TClock::time_point now = Now();
    if (now - Last < Period) return false;
    Last = now;
    return true;
  }

 private:
  TNow Now;
  TClock::duration Period;
  TClock::time_point Last;
};

}  // namespace velmoria::stats
