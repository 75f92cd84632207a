#pragma once

#include <limits.h>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmoria::stats {

// Output to a descriptor in whole lines: every write ends at a line break, and is at most
// PIPE_BUF bytes unless one line is longer. Several runs writing into one pipe, or appending to
// one file, then never break each other's lines, and a run killed between two writes leaves
// whole lines. Every write is checked; the first failure is kept.
class TLineWriter {
 public:
  static constexpr std::size_t kMostWrite = PIPE_BUF;

  explicit TLineWriter(int descriptor) : Descriptor(descriptor) {}

  // False, with the reason kept, when the descriptor is not open: known before a long run.
  bool Open();
  void Write(std::string_view text);
  // Writes what is left, a last line without its line break too; false when anything was lost.
  bool Finish();
  // Why a write failed; empty while none has.
  const std::string& Reason() const { return Failure; }

 private:
  // Writes the whole lines pending, in writes of at most kMostWrite bytes where lines allow.
  void WriteLines(bool all);
  void WriteAll(std::string_view bytes);
  void Fail(int error);

  int Descriptor;
  std::string Pending;
  std::string Failure;
};

}  // namespace velmoria::stats
