#pragma once

#include <string>

#include "tools/stats/stats_run.h"

namespace velmoria::stats {

struct TReportHeader {
  std::uint32_t FirstSeed = 0;
  std::int64_t Deals = 0;
  int Threads = 1;
};

// The figures of a run for a person to read in a terminal.
std::string ReportText(const TReportHeader& header, const TRunResult& result, bool greedy,
                       bool solver);
// The same figures as one JSON object.
std::string ReportJson(const TReportHeader& header, const TRunResult& result, bool greedy,
                       bool solver);

}  // namespace velmoria::stats
