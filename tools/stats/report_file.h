#pragma once

#include <cstddef>
#include <string>

namespace velmoria::stats {

// Larger than any report this program writes: a merge of tens of thousands of runs stays far
// below it.
inline constexpr std::size_t kMostReportBytes = std::size_t{8} << 20;

// Reads the file at `path` whole, a pipe or a FIFO as well as a plain file, refusing one of
// more than kMostReportBytes before holding it all. False, with a one-line reason naming the
// file, when it cannot be read.
bool ReadReportFile(const std::string& path, std::string& text, std::string& error);

}  // namespace velmoria::stats
