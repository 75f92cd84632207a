#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace velmoria::toolkit {

// Writes every byte of `bytes` to `descriptor`, again after a signal cuts a write short. A
// write that takes nothing and gives no reason is an I/O error, never a stale errno. With
// `stop` (a descriptor that becomes readable when the run is to end) the wait for a pipe with
// no room ends as soon as it does, with ECANCELED: a slow reader does not hold a stop back.
// `written` counts the bytes that went out, a failure or not.
std::error_code WriteAll(int descriptor, std::string_view bytes, int stop = -1,
                         std::size_t* written = nullptr);

// Reads at most `size` bytes into `into`, again after a signal; 0 at the end of the input.
// Fails with the system's reason.
std::size_t ReadSome(int descriptor, char* into, std::size_t size, std::error_code& error);

// Reads the file at `path` whole, a pipe or a FIFO as well as a regular file, refusing one of
// more than `most` bytes before holding it all (`tooLarge` is then set). Fails with the
// system's reason, EISDIR for a folder.
std::error_code ReadWholeFile(const std::string& path, std::size_t most, std::string& text,
                              bool& tooLarge);

// After a write to `descriptor` failed with the last `torn` bytes that went out belonging to
// a line (or a report) left unfinished: when the descriptor is a regular file that ends just
// after them, cuts them off, so that the file ends after the last whole one. A pipe or a
// terminal keeps what it was given: nothing can take it back. False when the bytes could not
// be taken back.
bool TakeBackTorn(int descriptor, std::size_t torn);

}  // namespace velmoria::toolkit
