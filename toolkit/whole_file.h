#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace velmoria::toolkit {

// Why a path is not one a tool replaces, beside the system's own reasons (EISDIR for a folder).
enum class TPathError {
  // A device, a FIFO or a socket: replacing it would take it away from whoever uses it.
  NotRegularFile = 1,
  // Renamed over, the link would go and its target keep its old content; written through, a
  // planted link would aim the tool at any file. Neither is done.
  SymbolicLink,
};
std::error_code make_error_code(TPathError error);

// The name a file written beside `path` takes: `path` itself, then ".XXXXXX.part" with six
// characters no other file there has, so that `ls` shows whose it is and what it is.
inline constexpr std::string_view kPartSuffix = ".part";

// Whether `path` is one WriteWholeFile may write: no file there yet, or a regular file, in a
// folder where a file can be made (one is made there and removed again). A tool checks each
// path it will write before its work starts, so that a long run does not fail at its end.
std::error_code CheckReplaceable(const std::string& path);

// Whether a folder at `folder` is there or can be made: it is a folder, or the nearest one
// above it that exists is, and a file can be made in it (one is, and removed again).
std::error_code CheckFolder(const std::string& folder);

// Writes `bytes` to `path` whole or not at all: into a new file beside it (made with a name no
// other file has, so that neither another run nor a planted link stands in its way), flushed
// to the disk, then renamed over the old one, so that a full disk or a crash halfway leaves
// the old file as it was. The new file keeps the old one's mode, or takes the umask's. A path
// that is not a regular file (CheckReplaceable) is never replaced. The path is taken as
// bytes, whatever they encode. Returns why it failed, or nothing.
std::error_code WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace velmoria::toolkit

template <>
struct std::is_error_code_enum<velmoria::toolkit::TPathError> : std::true_type {};
