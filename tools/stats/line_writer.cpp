/*
 * Gathers text in Pending and writes it to the descriptor in runs of whole lines. Write sends
 * lines only once kMostWrite bytes are waiting, so Finish has to be called last to send the
 * remainder. The first error stays in Failure, and from then on new text is dropped.
 */
#include "tools/stats/line_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmoria::stats {

bool TLineWriter::Open() {
  if (::fcntl(Descriptor, F_GETFD) == -1) Fail(errno);
  return Failure.empty();
}

void TLineWriter::Write(std::string_view text) {
  if (!Failure.empty()) return;
  Pending += text;
  if (Pending.size() >= kMostWrite) WriteLines(false);
}

bool TLineWriter::Finish() {
  WriteLines(true);
  return Failure.empty();
}

void TLineWriter::WriteLines(bool all) {
  std::size_t start = 0;
  while (Failure.empty() && start < Pending.size()) {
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
    // With a kMostWrite of 4096 and line breaks at offsets 3999 and 4999, 4000 bytes go out and
    // the other 1000 wait.
    start += end + 1;
  }
  Pending.erase(0, start);
  if (!Failure.empty()) Pending.clear();
}

void TLineWriter::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(Descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return Fail(errno);
    // A write of nothing counts as an error, or this loop might never end.
    if (written == 0) return Fail(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TLineWriter::Fail(int error) {
  if (Failure.empty()) Failure = std::strerror(error);
}

}  // namespace velmoria::stats
