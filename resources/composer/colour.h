/*
 * Packs colours as opaque 32-bit words and names the few that the painters use directly.
 */
#pragma once

#include <cstdint>

#include "resources/card_pictures.h"

namespace velmoria::composer {

// 0xAARRGGBB, the word layout of the finished strip.
using TColour = std::uint32_t;

// Each channel must be at most 255, since a larger one would spill into the bits above it.
constexpr TColour Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

inline constexpr TColour kBlack = Rgb(0, 0, 0);
inline constexpr TColour kWhite = Rgb(255, 255, 255);
inline constexpr TColour kRed = Rgb(255, 0, 0);
inline constexpr TColour kBrightGreen = Rgb(0, 255, 0);

}  // namespace velmoria::composer
