/*
 * Reads a whole report file through ReadWholeFile and turns a failure into one line that quotes
 * the file's name.
 */
#include "tools/stats/report_file.h"

#include <fmt/format.h>

#include "script/message_text.h"
#include "toolkit/descriptor_io.h"

namespace velmoria::stats {

bool ReadReportFile(const std::string& path, std::string& text, std::string& error) {
  bool tooLarge = false;
  const std::error_code failed = toolkit::ReadWholeFile(path, kMostReportBytes, text, tooLarge);
  if (!failed) return true;
  // The shift by 20 turns the limit from bytes into MiB: 1048576 >> 20 is 1.
  error = tooLarge ? fmt::format("{}: larger than any report (more than {} MiB)",
                                 replay::QuotedName(path), kMostReportBytes >> 20)
                   : fmt::format("cannot read {}: {}", replay::QuotedName(path), failed.message());
  return false;
}

}  // namespace velmoria::stats
