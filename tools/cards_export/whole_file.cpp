#include "tools/cards_export/whole_file.h"

#include <fcntl.h>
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

}  // namespace

std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  // Named after this process, and made only if no such file is there: two exports at once
  // into one folder cannot write into each other's file.
  const std::string partial = path.native() + "." + std::to_string(::getpid()) + ".part";
  const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return LastError();

  std::error_code error = WriteAll(descriptor, bytes);
  if (!error && ::fsync(descriptor) != 0) error = LastError();
  if (::close(descriptor) != 0 && !error) error = LastError();
  if (!error && std::rename(partial.c_str(), path.c_str()) != 0) error = LastError();
  if (error) ::unlink(partial.c_str());
  return error;
}

}  // namespace velmoria::cards_export
