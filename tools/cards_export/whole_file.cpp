#include "tools/cards_export/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace velmoria::cards_export {

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

std::error_code WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    if (written == 0) return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// The mode a file made at `path` takes: the old file's, when one is there; otherwise what
// creating it would give, read-write for all less the umask.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  // A name no other file has, made with the file: neither two exports at once into one folder
  // nor a file a stale run left behind can stand in the way.
  std::string partial = path.native() + ".XXXXXX.part";
  const int descriptor = ::mkostemps(partial.data(), 5, O_CLOEXEC);
  if (descriptor < 0) return LastError();

  std::error_code error = WriteAll(descriptor, bytes);
  if (!error && ::fchmod(descriptor, ModeFor(path.native())) != 0) error = LastError();
  if (!error && ::fsync(descriptor) != 0) error = LastError();
  if (::close(descriptor) != 0 && !error) error = LastError();
  if (!error && std::rename(partial.c_str(), path.c_str()) != 0) error = LastError();
  if (error) ::unlink(partial.c_str());
  return error;
}

}  // namespace velmoria::cards_export
