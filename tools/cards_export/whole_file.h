#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace velmoria::cards_export {

// Writes `bytes` to `path` whole or not at all: into a new file beside it, flushed to the disk,
// then renamed over the old one, so that a full disk or a crash halfway leaves an old file as it
// was. The new file keeps the old one's mode. The path is taken as bytes, whatever they encode.
// Returns why it failed, or nothing.
//
// (QSaveFile does the same, but Qt holds file names as text: a name that is not UTF-8, such as
// the bytes FF FE, would be written under another name.)
std::error_code WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmoria::cards_export
