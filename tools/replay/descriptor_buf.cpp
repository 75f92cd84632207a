/*
 * Moves bytes between standard streams and a descriptor that the caller opens and closes, through
 * one 64 KiB buffer for each direction. The reader refills its buffer once the stream has used it
 * up. The writer empties its own when it is full or flushed, both times through WritePending.
 * Calls interrupted by a signal are tried again.
 */
#include "tools/replay/descriptor_buf.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace velmoria::replay {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

[[noreturn]] void ThrowErrno() {
  throw std::system_error(errno, std::generic_category());
}

}  // namespace

TDescriptorReader::TDescriptorReader(int descriptor)
    : Descriptor(descriptor), Buffer(kBufferBytes) {}

TDescriptorReader::int_type TDescriptorReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t got = ::read(Descriptor, Buffer.data(), Buffer.size());
    if (got > 0) {
      setg(Buffer.data(), Buffer.data(), Buffer.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) return traits_type::eof();
    if (errno != EINTR) ThrowErrno();
  }
}

TDescriptorWriter::TDescriptorWriter(int descriptor)
    : Descriptor(descriptor), Buffer(kBufferBytes) {
  setp(Buffer.data(), Buffer.data() + Buffer.size());
}

void TDescriptorWriter::WritePending() {
  const char* from = pbase();
  while (from < pptr()) {
    // write may take fewer bytes than it was given, so the loop goes on from the first byte not
    // taken.
    const ssize_t written = ::write(Descriptor, from, static_cast<std::size_t>(pptr() - from));
    if (written > 0) {
      from += written;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns zero sets no errno, so EIO stands in for it.
      const int error = written < 0 ? errno : EIO;
      // What could not be written is dropped: a stream that failed stays failed.
      setp(Buffer.data(), Buffer.data() + Buffer.size());
      throw std::system_error(error, std::generic_category());
    }
  }
  setp(Buffer.data(), Buffer.data() + Buffer.size());
}

TDescriptorWriter::int_type TDescriptorWriter::overflow(int_type c) {
  WritePending();
  // Called with eof there is no character to store, and not_eof gives a result that does not read
  // as failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int TDescriptorWriter::sync() {
  WritePending();
  return 0;
}

}  // namespace velmoria::replay
