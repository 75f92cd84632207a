#pragma once

#include <QString>
#include <QtMessageHandler>
#include <cstddef>

namespace velmoria {

// Qt reports a thread that cannot start (a memory limit leaves no room for its stack) with a
// warning only, and a part of Qt that then waits for that thread waits for ever: the session
// bus, asked for as the menu bar is made, leaves the program hanging without a window. Such a
// warning ends the program instead, with `velmoria: out of memory: a thread cannot start
// (REASON)` and status 1.

// True for Qt's warning of a thread that could not start.
bool IsThreadStartFailure(const QString& message);

// Ends the program for the failure `message` tells of.
[[noreturn]] void EndForThreadStartFailure(const QString& message);

// Watches Qt's messages for the rest of the run; the others go on to the handler before.
void WatchThreadStarts();

// The address space --winnable's worker wants on top of the window's: its stack and the
// solver's reserved tables (some 70 MiB), with room to spare.
inline constexpr std::size_t kWinnableRoomBytes = std::size_t{128} << 20;

// Whether `bytes` of address space can still be had (a limit such as `ulimit -v` leaves them).
// Asked before Qt starts its threads: near the limit they can fail where nothing catches it.
bool AddressRoomFor(std::size_t bytes);

}  // namespace velmoria
