#pragma once

#include <cstddef>
#include <string>

#include "tools/stats/report_format.h"

namespace velmoria::stats {

// Reads the file at `path` whole, a pipe or a FIFO as well as a plain file, refusing one of
// more than kMostReportBytes before holding it all. False, with a one-line reason naming the
// file, when it cannot be read.
bool ReadReportFile(const std::string& path, std::string& text, std::string& error);

}  // namespace velmoria::stats
