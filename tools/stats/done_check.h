#pragma once

#include <string>

#include "tools/stats/options.h"

namespace velmoria::stats {

// Whether the file at `path` is the whole --json report of the run `options` ask for: its
// seeds, its players and its part, not partial and holding no fault. A task of a split run
// keeps such a part instead of playing it again, and the merge takes only such parts. When it
// is not, `why` says so in one line that names the file.
bool IsRunReport(const std::string& path, const TOptions& options, std::string& why);

}  // namespace velmoria::stats
