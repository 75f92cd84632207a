/*
 * Ties number parsing and the range text to the same two limits, so BadSeed names exactly the
 * range ParseSeed accepts.
 */
#include "cli/seed.h"

#include <ctime>

#include "cli/number.h"
#include "script/message_text.h"

namespace velmoria::cli {

std::optional<TSeed> ParseSeed(std::string_view text) {
  return ParseNumber(text, kLeastSeed, kMostSeed);
}

std::string SeedRange() {
  return Range(kLeastSeed, kMostSeed);
}

std::string BadSeed(std::string_view text) {
  return "bad seed " + replay::Excerpt(text) + ": use " + SeedRange();
}

TSeed ClockSeed() {
  // The cast keeps the time's low 32 bits; calls within the same second give the same seed.
  return static_cast<TSeed>(std::time(nullptr));
}

}  // namespace velmoria::cli
