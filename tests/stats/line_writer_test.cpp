#include "tools/stats/line_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::stats {
namespace {

// The writes a TLineWriter makes, each one as it was made: a packet socket keeps them apart.
std::vector<std::string> WritesOf(const std::vector<std::string>& pieces) {
  // The writer gets ends[0] and the reader thread ends[1].
  int ends[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  std::vector<std::string> writes;
  std::thread reader([&] {
    // Must be larger than any single write, since recv on a packet socket throws away what doesn't
    // fit.
    std::string packet(1 << 20, '\0');
    for (;;) {
      const ssize_t got = ::recv(ends[1], packet.data(), packet.size(), 0);
      // The shutdown below makes recv return 0 once all packets are read, which ends the thread.
      if (got <= 0) break;
      writes.push_back(packet.substr(0, static_cast<std::size_t>(got)));
    }
  });
  {
    TLineWriter writer(ends[0]);
    EXPECT_TRUE(writer.Open());
    for (const std::string& piece : pieces) writer.Write(piece);
    EXPECT_TRUE(writer.Finish()) << writer.Reason();
  }
  ::shutdown(ends[0], SHUT_WR);
  // Must come before writes is returned, as the thread fills it until then.
  reader.join();
  ::close(ends[0]);
  ::close(ends[1]);
  return writes;
}

// The count includes the line break, so it must be at least 1.
std::string Line(std::size_t bytes, char fill) {
  return std::string(bytes - 1, fill) + "\n";
}

TEST(LineWriter, EveryWriteEndsAtALineBreakAndFitsAPipeWhereTheLinesAllow) {
  constexpr std::size_t kMost = TLineWriter::kMostWrite;
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += Line(97 + i % 5, static_cast<char>('a' + i % 26));
  std::vector<std::string> inSevens;
  for (std::size_t at = 0; at < lines.size(); at += 7) inSevens.push_back(lines.substr(at, 7));
  const std::string longLine = Line(3 * kMost, 'w');
  std::vector<std::string> longInPieces{Line(50, 'v')};
  for (std::size_t at = 0; at < longLine.size(); at += 1000) {
    longInPieces.push_back(longLine.substr(at, 1000));
  }
  longInPieces.push_back(lines);
  struct TCase {
    const char* What;
    std::vector<std::string> Pieces;
  };
  const TCase cases[] = {
      {"lines written one by one", {lines}},
      {"lines cut into pieces of 7 bytes", inSevens},
      {"a line longer than a pipe write among short ones",
       {Line(50, 'x'), Line(kMost + 10, 'y'), Line(50, 'z'), lines}},
      // Its break is the first byte past a write's size.
      {"a line a byte longer than a pipe write", {Line(kMost + 1, 'y'), Line(50, 'z'), lines}},
      {"a long line given in pieces", longInPieces},
      {"lines that fill a write exactly", {Line(kMost / 2, 'p'), Line(kMost / 2, 'q'), "r\n"}},
      {"a last line without its break", {lines, "the end"}},
  };
  for (const TCase& c : cases) {
    std::string sent;
    for (const std::string& piece : c.Pieces) sent += piece;
    const std::vector<std::string> writes = WritesOf(c.Pieces);
    std::string received;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const std::string& write = writes[i];
      received += write;
      const bool last = i + 1 == writes.size();
      if (!last || sent.back() == '\n') {
        EXPECT_EQ(write.back(), '\n') << c.What << ": write " << i;
      }
      // Longer only when it is one line.
      if (write.size() > kMost) {
        EXPECT_EQ(write.find('\n'), write.size() - 1) << c.What << ": write " << i;
      }
    }
    EXPECT_EQ(received, sent) << c.What;
    // Not a write per line: the lines go out in blocks.
    EXPECT_LT(writes.size(), sent.size() / kMost + 5) << c.What;
  }
}

// A closed standard output is known before a long run, not at its first write.
TEST(LineWriter, OpenSaysWhetherTheDescriptorIsOpen) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  TLineWriter open(ends[1]);
  EXPECT_TRUE(open.Open());
  EXPECT_EQ(open.Reason(), "");
  ::close(ends[0]);
  ::close(ends[1]);
  TLineWriter closed(ends[1]);
  EXPECT_FALSE(closed.Open());
  EXPECT_EQ(closed.Reason(), "Bad file descriptor");
}

// A window's lines given at once, or one by one as a list writes them, with a line break just
// below, at and just past a pipe write's size: each write but the last holds the most whole
// lines that fit one, and the first ends at the last break within it.
TEST(LineWriter, EachWriteHoldsTheMostWholeLinesThatFitAPipeWrite) {
  constexpr std::size_t kMost = TLineWriter::kMostWrite;
  constexpr std::size_t kLine = 100;
  for (const std::size_t breakAt : {kMost - 2, kMost - 1, kMost, kMost + 1, kMost + 2}) {
    // A first line that puts a break at `breakAt`, then lines of kLine bytes.
    const std::size_t lines = (breakAt - kLine / 2) / kLine;
    std::vector<std::string> window{Line(breakAt - lines * kLine, 'f')};
    for (std::size_t i = 0; i < lines + 30; ++i) window.push_back(Line(kLine, 'a' + i % 26));
    std::string whole;
    for (const std::string& line : window) whole += line;
    const std::size_t firstWrite = breakAt <= kMost ? breakAt : breakAt - kLine;
    for (const bool atOnce : {true, false}) {
      const std::string what =
          fmt::format("a break at byte {}, {}", breakAt, atOnce ? "at once" : "line by line");
      const std::vector<std::string> writes =
          WritesOf(atOnce ? std::vector<std::string>{whole} : window);
      ASSERT_FALSE(writes.empty()) << what;
      EXPECT_EQ(writes.front().size(), firstWrite) << what;
      std::size_t at = 0;
      for (std::size_t i = 0; i < writes.size(); ++i) {
        at += writes[i].size();
        EXPECT_LE(writes[i].size(), kMost) << what << ": write " << i;
        EXPECT_EQ(writes[i].back(), '\n') << what << ": write " << i;
        if (i + 1 < writes.size()) {
          // The next line would not have fitted.
          const std::size_t next = whole.find('\n', at) + 1 - at;
          EXPECT_GT(writes[i].size() + next, kMost) << what << ": write " << i;
        }
      }
      EXPECT_EQ(at, whole.size()) << what;
    }
  }
}

// A file that takes `limit` bytes at most (a limit on file sizes, the signal ignored), for
// the scope of one test.
class TLimitedFile {
 public:
  explicit TLimitedFile(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = Saved;
    tight.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  ~TLimitedFile() {
    ::close(Descriptor);
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
    ::unlink(Path.c_str());
  }
  int Get() const { return Descriptor; }
  std::string Text() const {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  const std::string Path = ::testing::TempDir() + "line_writer_limited";
  rlimit Saved{};
  void (*OldHandler)(int) = SIG_DFL;
  int Descriptor = -1;
};

TEST(LineWriter, ARecordTornByAFullFileIsTakenBack) {
  // Records of three lines each, one write holding several; the limit falls inside the
  // fourth record, in the middle of a line.
  std::string record;
  for (int line = 0; line < 3; ++line) record += Line(100, static_cast<char>('a' + line));
  struct TCase {
    const char* What;
    bool AsRecords;
    std::size_t Kept;
  };
  const TCase cases[] = {
      {"records: the whole records before the torn one", true, 3 * record.size()},
      {"plain lines: the whole lines before the torn one", false, 3 * record.size() + 200},
  };
  for (const TCase& c : cases) {
    const TLimitedFile file(3 * record.size() + 250);
    TLineWriter writer(file.Get());
    for (int i = 0; i < 8; ++i) {
      if (c.AsRecords) {
        writer.WriteRecord(record);
      } else {
        for (int line = 0; line < 3; ++line) writer.Write(record.substr(line * 100, 100));
      }
    }
    EXPECT_FALSE(writer.Finish()) << c.What;
    EXPECT_EQ(writer.Reason(), "File too large") << c.What;
    EXPECT_EQ(file.Text().size(), c.Kept) << c.What;
    if (c.AsRecords) {
      EXPECT_EQ(writer.RecordsOut(), 3) << c.What;
    }
  }
}

TEST(LineWriter, AStopDropsWhatWouldWaitForASlowReader) {
  int pipeEnds[2];
  int stopEnds[2];
  // Non-blocking, so that a writer that does not heed the stop fails with EAGAIN instead of
  // waiting for ever.
  ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
  ASSERT_EQ(::pipe(stopEnds), 0);
  TLineWriter writer(pipeEnds[1]);
  writer.StopWith(stopEnds[0]);
  ASSERT_TRUE(writer.Open());
  // The reader takes nothing: once the pipe is full a write would wait for ever, but the
  // stop has come, so what does not fit is dropped.
  ASSERT_EQ(::write(stopEnds[1], "s", 1), 1);
  const std::string line = Line(100, 'x');
  std::int64_t records = 0;
  for (; records < 100000 && !writer.Cut(); ++records) writer.WriteRecord(line);
  EXPECT_TRUE(writer.Cut());
  EXPECT_TRUE(writer.Finish());
  EXPECT_GT(writer.RecordsOut(), 0);
  EXPECT_LT(writer.RecordsOut(), records);
  for (const int end : {pipeEnds[0], pipeEnds[1], stopEnds[0], stopEnds[1]}) ::close(end);
}

}  // namespace
}  // namespace velmoria::stats
