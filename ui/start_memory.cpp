/*
 * Turns one of Qt's warnings into the program's end, and probes for address space. Once
 * WatchThreadStarts has run, Qt's messages pass through WatchMessage, which ends the program on a
 * failed thread start and otherwise hands the message to the handler that was there before.
 * AddressRoomFor stands apart and keeps no state.
 */
#include "ui/start_memory.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

#include "cli/exit_status.h"
#include "script/message_text.h"

namespace velmoria {

namespace {

QtMessageHandler& PreviousHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (IsThreadStartFailure(message)) EndForThreadStartFailure(message);
  if (PreviousHandler() != nullptr) {
    PreviousHandler()(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}

}  // namespace

bool IsThreadStartFailure(const QString& message) {
  return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void EndForThreadStartFailure(const QString& message) {
  // "QThread::start: Thread creation error (Resource temporarily unavailable)"
  const qsizetype open = message.indexOf(QLatin1Char('('));
  const QString reason = open < 0 ? QString() : message.mid(open);
  const std::string line =
      "velmoria: out of memory: a thread cannot start" +
      (reason.isEmpty() ? std::string() : " " + replay::Escaped(reason.toStdString()));
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(cli::kExitFailure);
}

void WatchThreadStarts() {
  // Call it once: a second call would store WatchMessage as its own predecessor, and it would call
  // itself without end.
  PreviousHandler() = qInstallMessageHandler(WatchMessage);
}

bool AddressRoomFor(std::size_t bytes) {
  // PROT_NONE and MAP_NORESERVE claim addresses without memory behind them. The mapping is undone
  // at once, so the answer holds for this moment and reserves nothing.
  void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, bytes);
  return true;
}

}  // namespace velmoria
