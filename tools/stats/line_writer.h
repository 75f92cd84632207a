#pragma once

#include <limits.h>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace velmoria::stats {

// Output to a descriptor in whole lines: every write ends at a line break, and is at most
// PIPE_BUF bytes unless one line is longer. Several runs writing into one pipe, or appending to
// one file, then never break each other's lines, and a run killed between two writes leaves
// whole lines. Every write is checked; the first failure is kept.
//
// A record (a deal's line, a whole report) goes out whole or not at all where a regular file
// takes it: a write that fails halfway takes back the bytes of the record it tore (see
// toolkit::TakeBackTorn). A pipe keeps what it was given.
class TLineWriter {
 public:
  static constexpr std::size_t kMostWrite = PIPE_BUF;

  explicit TLineWriter(int descriptor) : Descriptor(descriptor) {}

  // False, with the reason kept, when the descriptor is not open: known before a long run.
  bool Open();
  // A descriptor that becomes readable when the run is to stop: from then on, what would have
  // to wait for room in a pipe is dropped instead (Cut()), so that a slow reader does not hold
  // the stop back.
  void StopWith(int stop) { Stop = stop; }
  void Write(std::string_view text);
  // Writes `text` and marks its end as the end of a record.
  void WriteRecord(std::string_view text);
  // Writes what is left, a last line without its line break too; false when anything was lost.
  bool Finish();
  // Why a write failed; empty while none has.
  const std::string& Reason() const { return Failure; }
  // Whether the stop dropped what was left to write.
  bool Cut() const { return WasCut; }
  // The records that went out whole.
  std::int64_t RecordsOut() const { return Records; }

 private:
  // Writes the whole lines pending, in writes of at most kMostWrite bytes where lines allow.
  void WriteLines(bool all);
  void WriteAll(std::string_view bytes);

  int Descriptor;
  int Stop = -1;
  std::string Pending;
  std::string Failure;
  bool WasCut = false;
  // Bytes that went out, where the last whole record and the last whole line that went out
  // end, and where each record not yet out whole ends, all counted the same way.
  std::uint64_t Out = 0;
  std::uint64_t WholeOut = 0;
  std::uint64_t LineOut = 0;
  std::deque<std::uint64_t> RecordEnds;
  std::int64_t Records = 0;
};

}  // namespace velmoria::stats
