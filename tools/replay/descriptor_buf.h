#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace velmoria::replay {

// Stream buffers over an open file descriptor (standard input and output), one for each way.
// A failed read or write throws std::system_error with the system's errno, so that the stream
// which meets it can say why: "No space left on device", "Broken pipe", "Is a directory".
// Nothing is written from a destructor: a caller flushes and learns the outcome. A write that
// fails into a regular file takes back the line it tore, so that the file ends after the last
// whole line.

class TDescriptorReader final : public std::streambuf {
 public:
  explicit TDescriptorReader(int descriptor);

 protected:
  int_type underflow() override;

 private:
  int Descriptor;
  std::vector<char> Buffer;
};

class TDescriptorWriter final : public std::streambuf {
 public:
  explicit TDescriptorWriter(int descriptor);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void WritePending();

  int Descriptor;
  std::vector<char> Buffer;
  // The bytes written since the last line break.
  std::size_t TornBytes = 0;
};

}  // namespace velmoria::replay
