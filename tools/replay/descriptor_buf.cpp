/*
 * Joins the standard streams to a file descriptor through a 64 KiB buffer, one class for each way.
 * The reader refills its buffer once the stream has used it up; the writer empties its own when it
 * is full or flushed, both through WritePending.
 */
#include "tools/replay/descriptor_buf.h"

#include <string_view>
#include <system_error>

#include "toolkit/descriptor_io.h"

namespace velmoria::replay {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

TDescriptorReader::TDescriptorReader(int descriptor)
    : Descriptor(descriptor), Buffer(kBufferBytes) {}

TDescriptorReader::int_type TDescriptorReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::error_code error;
  const std::size_t got = toolkit::ReadSome(Descriptor, Buffer.data(), Buffer.size(), error);
  if (error) throw std::system_error(error);
  // No bytes and no error mean the end of input.
  if (got == 0) return traits_type::eof();
  setg(Buffer.data(), Buffer.data(), Buffer.data() + got);
  return traits_type::to_int_type(*gptr());
}

TDescriptorWriter::TDescriptorWriter(int descriptor)
    : Descriptor(descriptor), Buffer(kBufferBytes) {
  setp(Buffer.data(), Buffer.data() + Buffer.size());
}

void TDescriptorWriter::WritePending() {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // Emptied before the write, so that a throw below leaves nothing to be sent twice. The bytes
  // stay in Buffer, where pending still sees them.
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  std::size_t written = 0;
  const std::error_code error = toolkit::WriteAll(Descriptor, pending, -1, &written);
  const std::string_view out = pending.substr(0, written);
  const std::size_t lastBreak = out.rfind('\n');
  // Writing "ab\ncd" leaves 2 torn bytes; "ef" after it, with no break, makes them 4.
  TornBytes =
      lastBreak == std::string_view::npos ? TornBytes + out.size() : out.size() - lastBreak - 1;
  if (!error) return;
  // What could not be written is dropped: a stream that failed stays failed. A file ends
  // after the last whole line.
  toolkit::TakeBackTorn(Descriptor, TornBytes);
  TornBytes = 0;
  throw std::system_error(error);
}

TDescriptorWriter::int_type TDescriptorWriter::overflow(int_type c) {
  WritePending();
  // Returning eof would report a failure.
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
