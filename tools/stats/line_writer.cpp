#include "tools/stats/line_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "toolkit/descriptor_io.h"

namespace velmoria::stats {

bool TLineWriter::Open() {
  if (::fcntl(Descriptor, F_GETFD) == -1) Failure = std::strerror(errno);
  return Failure.empty();
}

void TLineWriter::Write(std::string_view text) {
  if (!Failure.empty() || WasCut) return;
  Pending += text;
  if (Pending.size() >= kMostWrite) WriteLines(false);
}

void TLineWriter::WriteRecord(std::string_view text) {
  if (!Failure.empty() || WasCut) return;
  RecordEnds.push_back(Out + Pending.size() + text.size());
  Write(text);
}

bool TLineWriter::Finish() {
  WriteLines(true);
  return Failure.empty();
}

void TLineWriter::WriteLines(bool all) {
  std::size_t start = 0;
  while (Failure.empty() && !WasCut && start < Pending.size()) {
    const std::string_view rest = std::string_view(Pending).substr(start);
    // The most whole lines that fit one write; a longer line alone, whole.
    std::size_t end = rest.substr(0, kMostWrite).rfind('\n');
    if (end == std::string_view::npos) end = rest.find('\n', kMostWrite);
    if (end == std::string_view::npos) {
      if (!all) break;
      end = rest.size() - 1;
    }
    // Fewer bytes than one write holds wait for more lines, unless this is the end.
    if (!all && rest.size() < kMostWrite) break;
    WriteAll(rest.substr(0, end + 1));
    start += end + 1;
  }
  Pending.erase(0, start);
  if (!Failure.empty() || WasCut) {
    Pending.clear();
    RecordEnds.clear();
  }
}

void TLineWriter::WriteAll(std::string_view bytes) {
  std::size_t written = 0;
  const std::error_code error = toolkit::WriteAll(Descriptor, bytes, Stop, &written);
  if (const std::size_t lastBreak = bytes.substr(0, written).rfind('\n');
      lastBreak != std::string_view::npos) {
    LineOut = Out + lastBreak + 1;
  }
  Out += written;
  while (!RecordEnds.empty() && RecordEnds.front() <= Out) {
    WholeOut = RecordEnds.front();
    RecordEnds.pop_front();
    ++Records;
  }
  if (!error) {
    // Bytes written outside a record are whole as they go.
    if (RecordEnds.empty()) WholeOut = Out;
    return;
  }
  if (error == std::errc::operation_canceled) {
    WasCut = true;
  } else {
    Failure = error.message();
  }
  // Back to the end of the last whole record, or of the last whole line outside one.
  const std::uint64_t whole = RecordEnds.empty() ? std::max(WholeOut, LineOut) : WholeOut;
  toolkit::TakeBackTorn(Descriptor, static_cast<std::size_t>(Out - whole));
}

}  // namespace velmoria::stats
