#include "toolkit/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "toolkit/descriptor_io.h"

namespace velmoria::toolkit {

namespace {

class TPathCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "velmoria path"; }
  std::string message(int code) const override {
    switch (static_cast<TPathError>(code)) {
      case TPathError::NotRegularFile:
        return "not a regular file, which is never replaced";
      case TPathError::SymbolicLink:
        return "a symbolic link, which is never replaced or written through";
    }
    return "unknown path error";
  }
};

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// What stands at `path`, and so whether it may be replaced; `status` is set when one does.
std::error_code Standing(const std::string& path, struct stat& status, bool& exists) {
  exists = ::lstat(path.c_str(), &status) == 0;
  if (!exists) return errno == ENOENT ? std::error_code() : LastError();
  if (S_ISLNK(status.st_mode)) return TPathError::SymbolicLink;
  if (S_ISDIR(status.st_mode)) return {EISDIR, std::generic_category()};
  if (!S_ISREG(status.st_mode)) return TPathError::NotRegularFile;
  return {};
}

// The mode the new file takes: the old file's, when one `exists`; otherwise what creating it
// would give, read-write for all less the umask.
mode_t ModeFor(bool exists, const struct stat& old) {
  if (exists) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Makes a new file beside `path`, with a name no other file has; its name goes into
// `partial`. Fails with the system's reason.
int MakePartial(const std::string& path, std::string& partial) {
  partial = path + ".XXXXXX" + std::string(kPartSuffix);
  return ::mkostemps(partial.data(), static_cast<int>(kPartSuffix.size()), O_CLOEXEC);
}

}  // namespace

std::error_code make_error_code(TPathError error) {
  static const TPathCategory category;
  return {static_cast<int>(error), category};
}

std::error_code CheckReplaceable(const std::string& path) {
  struct stat status {};
  bool exists = false;
  if (const std::error_code error = Standing(path, status, exists)) return error;
  std::string partial;
  const int descriptor = MakePartial(path, partial);
  if (descriptor < 0) return LastError();
  ::close(descriptor);
  ::unlink(partial.c_str());
  return {};
}

std::error_code CheckFolder(const std::string& folder) {
  std::filesystem::path above = folder;
  std::filesystem::path below;
  struct stat status {};
  while (::stat(above.c_str(), &status) != 0) {
    if (errno != ENOENT) return LastError();
    below = above;
    above = above.parent_path();
    if (above.empty()) above = ".";
    if (above == below) return LastError();
  }
  if (!S_ISDIR(status.st_mode)) return {ENOTDIR, std::generic_category()};
  // A file beside the first folder to be made, or in the folder itself.
  std::string partial;
  const int descriptor =
      MakePartial(below.empty() ? (above / "folder").native() : below.native(), partial);
  if (descriptor < 0) return LastError();
  ::close(descriptor);
  ::unlink(partial.c_str());
  return {};
}

std::error_code WriteWholeFile(const std::string& path, std::string_view bytes) {
  struct stat old {};
  bool exists = false;
  if (const std::error_code error = Standing(path, old, exists)) return error;
  std::string partial;
  const int descriptor = MakePartial(path, partial);
  if (descriptor < 0) return LastError();

  std::error_code error = WriteAll(descriptor, bytes);
  if (!error && ::fchmod(descriptor, ModeFor(exists, old)) != 0) error = LastError();
  if (!error && ::fsync(descriptor) != 0) error = LastError();
  if (::close(descriptor) != 0 && !error) error = LastError();
  if (!error && std::rename(partial.c_str(), path.c_str()) != 0) error = LastError();
  if (error) ::unlink(partial.c_str());
  return error;
}

}  // namespace velmoria::toolkit
