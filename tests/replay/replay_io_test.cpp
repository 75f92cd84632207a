// What the driver does when its input or output lets it down: a line too long to be a
// command, a read that fails, a write that fails. Each ends the run with one line on the error
// stream and a status of its own, after exactly the trace of the lines before.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

#include "script/replay_run.h"

namespace velmoria::replay {
namespace {

struct TRun {
  TReplayEnd Status;
  std::string Out;
  std::string Err;
};

TRun Replay(std::istream& in) {
  std::ostringstream out;
  std::ostringstream err;
  const TReplayEnd status = RunReplay(in, out, err, 0, "velmoria-replay");
  return {status, out.str(), err.str()};
}

TRun RunScript(const std::string& script) {
  std::istringstream in(script);
  return Replay(in);
}

// Hands out `Text`, then fails as a disk or a directory would.
class TFailingReader final : public std::streambuf {
 public:
  explicit TFailingReader(std::string text) : Text(std::move(text)) {
    setg(Text.data(), Text.data(), Text.data() + Text.size());
  }

 protected:
  int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }

 private:
  std::string Text;
};

// An endless line of one letter, one byte a read, counting what was read.
class TEndlessLine final : public std::streambuf {
 public:
  explicit TEndlessLine(std::string head) : Head(std::move(head)) {}
  std::size_t BytesRead = 0;

 protected:
  int_type underflow() override {
    Byte = BytesRead < Head.size() ? Head[BytesRead] : 'x';
    ++BytesRead;
    setg(&Byte, &Byte, &Byte + 1);
    return traits_type::to_int_type(Byte);
  }

 private:
  std::string Head;
  char Byte = 0;
};

// Takes `Room` bytes, then fails as a full disk does.
class TFullDisk final : public std::streambuf {
 public:
  explicit TFullDisk(std::size_t room) : Room(room) {}
  std::string Written;

 protected:
  int_type overflow(int_type c) override {
    if (Written.size() == Room) throw std::system_error(ENOSPC, std::generic_category());
    Written += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t Room;
};

// Takes everything, then fails to flush it, without a reason.
class TFailingFlush final : public std::stringbuf {
 protected:
  int sync() override { return -1; }
};

const std::string kTooLong = std::string(kMaxLineBytes + 1, 'x');

TEST(LongLine, ALineAtTheLimitIsReadAsAnyOther) {
  for (const std::string& line :
       {std::string(kMaxLineBytes, ' '), "#" + std::string(kMaxLineBytes - 1, 'x'),
        "paint" + std::string(kMaxLineBytes - 5, '\t')}) {
    const TRun run = RunScript("paint\n" + line + "\npaint\n");
    EXPECT_EQ(run.Status, TReplayEnd::Finished) << run.Err;
    const std::string echoed = line.front() == 'p' ? "paint\npaint\npaint\n" : "paint\npaint\n";
    EXPECT_EQ(run.Out, RunScript(echoed).Out);
  }
}

TEST(LongLine, OneByteMoreStopsTheRunAfterTheLinesBefore) {
  for (const std::string& tail : {std::string("\npaint\n"), std::string()}) {
    const TRun run = RunScript("paint\n\n" + kTooLong + tail);
    EXPECT_EQ(run.Status, TReplayEnd::BadLine);
    EXPECT_EQ(run.Out, RunScript("paint\n").Out);
    EXPECT_EQ(run.Err, "velmoria-replay: line 3: line too long\n");
  }
}

TEST(LongLine, IsReadNoFurtherThanItsLimit) {
  TEndlessLine endless("paint\n");
  std::istream in(&endless);
  const TRun run = Replay(in);
  EXPECT_EQ(run.Status, TReplayEnd::BadLine);
  EXPECT_EQ(run.Err, "velmoria-replay: line 2: line too long\n");
  EXPECT_EQ(endless.BytesRead, std::string("paint\n").size() + kMaxLineBytes + 1);
}

TEST(FailedRead, IsReportedAfterTheTraceOfTheLinesRead) {
  for (const std::string& read :
       {std::string(), std::string("paint\n# a comment\n"), std::string("paint\npain")}) {
    TFailingReader failing(read);
    std::istream in(&failing);
    const TRun run = Replay(in);
    EXPECT_EQ(run.Status, TReplayEnd::CannotReadOrWrite);
    EXPECT_EQ(run.Out, RunScript(read.empty() ? "" : "paint\n").Out);
    EXPECT_EQ(run.Err, "velmoria-replay: cannot read the script: Input/output error\n");
  }
}

TEST(FailedWrite, StopsTheRunWithItsReason) {
  const std::string script = "paint\nclick 655 398 left\nmenu undo\n";
  const std::string whole = RunScript(script).Out;
  for (const std::size_t room : {std::size_t{0}, std::size_t{10}, whole.size() - 1}) {
    SCOPED_TRACE(room);
    TFullDisk disk(room);
    std::ostream out(&disk);
    std::istringstream in(script);
    std::ostringstream err;
    EXPECT_EQ(RunReplay(in, out, err, 0, "velmoria-replay"), TReplayEnd::CannotReadOrWrite);
    EXPECT_EQ(err.str(), "velmoria-replay: cannot write the trace: No space left on device\n");
    EXPECT_EQ(disk.Written, whole.substr(0, room));
    // The caller's stream is given back as it came: a bad state, but no exceptions turned on.
    EXPECT_EQ(out.exceptions(), std::ios::goodbit);
  }
}

TEST(FailedWrite, AFailedFlushIsAFailedWrite) {
  TFailingFlush failing;
  std::ostream out(&failing);
  std::istringstream in("paint\n");
  std::ostringstream err;
  EXPECT_EQ(RunReplay(in, out, err, 0, "velmoria-replay"), TReplayEnd::CannotReadOrWrite);
  EXPECT_EQ(err.str().rfind("velmoria-replay: cannot write the trace: ", 0), 0u) << err.str();
}

TEST(FailedWrite, AStreamThatHasFailedBeforeIsNotWrittenTo) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::istringstream in("paint\n");
  std::ostringstream err;
  EXPECT_EQ(RunReplay(in, out, err, 0, "velmoria-replay"), TReplayEnd::CannotReadOrWrite);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str().rfind("velmoria-replay: cannot write the trace: ", 0), 0u) << err.str();
}

TEST(FailedWrite, ARoomyDiskTakesTheWholeTrace) {
  const std::string script = "paint\nclick 655 398 left\n";
  const std::string whole = RunScript(script).Out;
  TFullDisk disk(whole.size());
  std::ostream out(&disk);
  std::istringstream in(script);
  std::ostringstream err;
  EXPECT_EQ(RunReplay(in, out, err, 0, "velmoria-replay"), TReplayEnd::Finished) << err.str();
  EXPECT_EQ(disk.Written, whole);
}

}  // namespace
}  // namespace velmoria::replay
