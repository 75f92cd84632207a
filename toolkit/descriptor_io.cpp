#include "toolkit/descriptor_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmoria::toolkit {

namespace {

std::error_code SystemError(int code) {
  return {code, std::generic_category()};
}

// Waits until `descriptor` takes a write or `stop` is readable; false when stopped with no
// room. Room comes first: after a stop, what can go out without waiting still does.
bool RoomOrStop(int descriptor, int stop) {
  pollfd waits[2] = {{descriptor, POLLOUT, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (::poll(waits, 2, -1) >= 0) break;
    if (errno != EINTR) return true;  // The write itself will say what is wrong.
  }
  return waits[0].revents != 0;
}

}  // namespace

std::error_code WriteAll(int descriptor, std::string_view bytes, int stop, std::size_t* written) {
  // A descriptor open for reading only never has room: its write fails at once instead.
  const int flags = stop >= 0 ? ::fcntl(descriptor, F_GETFL) : -1;
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) stop = -1;
  std::size_t out = 0;
  std::error_code error;
  while (out < bytes.size()) {
    if (stop >= 0 && !RoomOrStop(descriptor, stop)) {
      error = SystemError(ECANCELED);
      break;
    }
    const ssize_t wrote = ::write(descriptor, bytes.data() + out, bytes.size() - out);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = SystemError(wrote < 0 ? errno : EIO);
      break;
    }
    out += static_cast<std::size_t>(wrote);
  }
  if (written != nullptr) *written = out;
  return error;
}

std::size_t ReadSome(int descriptor, char* into, std::size_t size, std::error_code& error) {
  for (;;) {
    const ssize_t got = ::read(descriptor, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      error = SystemError(errno);
      return 0;
    }
  }
}

std::error_code ReadWholeFile(const std::string& path, std::size_t most, std::string& text,
                              bool& tooLarge) {
  tooLarge = false;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return SystemError(errno);
  std::error_code error;
  struct stat status {};
  if (::fstat(file, &status) != 0) {
    error = SystemError(errno);
  } else if (S_ISDIR(status.st_mode)) {
    // A folder opens, and on some systems even reads as bytes.
    error = SystemError(EISDIR);
  }
  text.clear();
  char block[1 << 16];
  while (!error) {
    const std::size_t got = ReadSome(file, block, sizeof block, error);
    if (error || got == 0) break;
    if (text.size() + got > most) {
      tooLarge = true;
      error = SystemError(EFBIG);
      break;
    }
    text.append(block, got);
  }
  ::close(file);
  return error;
}

bool TakeBackTorn(int descriptor, std::size_t torn) {
  if (torn == 0) return true;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const off_t end = ::lseek(descriptor, 0, SEEK_CUR);
  // Another writer appending after these bytes keeps its lines.
  if (end < 0 || end != status.st_size || static_cast<std::size_t>(end) < torn) return false;
  const off_t whole = end - static_cast<off_t>(torn);
  return ::ftruncate(descriptor, whole) == 0 && ::lseek(descriptor, whole, SEEK_SET) == whole;
}

}  // namespace velmoria::toolkit
