#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velmoria::packaging {

// Writes a plain 8-bit RGBA PNG from 0xAARRGGBB words laid out row by row, the layout of
// the picture set's arrays. Returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint32_t> argb);

}  // namespace velmoria::packaging
