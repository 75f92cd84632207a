/*
 * Reads a whole file into a string through a descriptor that closes itself on every return path.
 * Opening, the folder check and each read word their system errors through one lambda.
 */
#include "tools/stats/report_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmoria::stats {

namespace {

// Closes the file however the reading ends.
class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : Descriptor(descriptor) {}
  ~TDescriptor() {
    if (Descriptor >= 0) ::close(Descriptor);
  }
  // A copy would close the same descriptor twice.
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return Descriptor; }

 private:
  int Descriptor;
};

}  // namespace

bool ReadReportFile(const std::string& path, std::string& text, std::string& error) {
  auto failed = [&](int code) {
    error = fmt::format("cannot read {}: {}", path, std::strerror(code));
    return false;
  };
  const TDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return failed(errno);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return failed(errno);
  // A folder opens, and on some systems even reads as bytes.
  if (S_ISDIR(status.st_mode)) return failed(EISDIR);

  // Emptied only once the file is open and known to be no folder; a read that fails later may
  // leave part of the file here.
  text.clear();
  char block[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.Get(), block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(errno);
    if (got == 0) return true;
    // Checked before appending, so the text never outgrows the limit; exactly 8388608 bytes still
    // pass.
    if (text.size() + static_cast<std::size_t>(got) > kMostReportBytes) {
      error = fmt::format("{}: larger than any report (more than {} MiB)", path,
                          kMostReportBytes >> 20);
      return false;
    }
    text.append(block, static_cast<std::size_t>(got));
  }
}

}  // namespace velmoria::stats
