/*
 * Checks the JSON values of a report and guards an object with a checksum. CheckKind returns or
 * throws TNotAReport with a reason that names the key, so a row's reader can convert the value
 * without testing its type again. Near compares a figure read back with one worked out anew. Seal
 * and SealHolds both go through Checksum, whose argument keeps its keys sorted, so the order of
 * the keys in a file does not count.
 */
#include "tools/stats/report_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmoria::stats::fields {

namespace {

constexpr std::int64_t kMostCount = std::numeric_limits<std::int64_t>::max();

// The order of the tests matters: 2^63 held unsigned would turn negative in the signed conversion,
// so it is refused before that. 1.0 is no integer here, whatever its value.
bool IsCount(const json& value, std::int64_t least, std::int64_t most) {
  // A count above 2^63 - 1 is held unsigned, and is too large whatever `most` is.
  return value.is_number_integer() &&
         !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(kMostCount)) &&
         value.get<std::int64_t>() >= least && value.get<std::int64_t>() <= most;
}

bool IsSeed(const json& value) {
  return IsCount(value, 0, std::numeric_limits<std::uint32_t>::max());
}

}  // namespace

void CheckKind(TKind kind, const json& value, std::string_view key, std::int64_t least,
               std::int64_t most, std::span<const std::string_view> words) {
  switch (kind) {
    case TKind::Count:
      if (!IsCount(value, least, most)) {
        throw TNotAReport(fmt::format("\"{}\" is not a count of {} ... {}", key, least, most));
      }
      return;
    case TKind::Seed:
      if (!IsSeed(value)) {
        throw TNotAReport(fmt::format("\"{}\" holds something other than a seed", key));
      }
      return;
    case TKind::Seconds:
      // The range is tested as a negated "inside", so that a NaN, for which both comparisons are
      // false, is refused too.
      if (!value.is_number() ||
          !(value.get<double>() >= 0 && value.get<double>() <= kMostSeconds)) {
        throw TNotAReport(fmt::format("\"{}\" is not a time of 0 ... {:g} s", key, kMostSeconds));
      }
      return;
    case TKind::Word:
      if (!value.is_string() ||
          std::find(words.begin(), words.end(), value.get<std::string>()) == words.end()) {
        throw TNotAReport(fmt::format("\"{}\" is not {}", key, fmt::join(words, " or ")));
      }
      return;
    case TKind::Seeds:
      if (!value.is_array() || static_cast<std::int64_t>(value.size()) > most) {
        throw TNotAReport(fmt::format("\"{}\" is not a list of at most {} seeds", key, most));
      }
      for (const json& seed : value) {
        if (!IsSeed(seed)) {
          throw TNotAReport(fmt::format("\"{}\" holds something other than a seed", key));
        }
      }
      return;
    case TKind::Counts:
      if (!value.is_array() || static_cast<std::int64_t>(value.size()) != most ||
          !std::all_of(value.begin(), value.end(),
                       [](const json& count) { return IsCount(count, 0, kMostCount); })) {
        throw TNotAReport(fmt::format("\"{}\" is not {} counts", key, most));
      }
      return;
    case TKind::Object:
      if (!value.is_object()) throw TNotAReport(fmt::format("\"{}\" is not an object", key));
      return;
    case TKind::Objects:
      // Only the list and its length are checked; ReadRows throws for an element that is no
      // object.
      if (!value.is_array() || static_cast<std::int64_t>(value.size()) < least ||
          static_cast<std::int64_t>(value.size()) > most) {
        throw TNotAReport(
            fmt::format("\"{}\" is not a list of {} ... {} objects", key, least, most));
      }
      return;
    // A derived value can be judged only once the other rows are in, which ReadRows does through
    // the row's Matches.
    case TKind::Derived:
      return;
  }
}

bool Near(double read, double exact, int decimals) {
  if (!std::isfinite(read) || !std::isfinite(exact)) return false;
  // The tolerance is 1e-12 up to a figure of 1 and grows with it beyond: 2.5e-10 for 250.
  if (decimals < 0) {
    // The same sums on another machine or compiler (a fused multiply-add, say) may differ in
    // the last bits; a figure edited by hand differs far more.
    return std::fabs(read - exact) <= 1e-12 * std::max(1.0, std::fabs(exact));
  }
  // Written rounded: within half a step of the figure, and a hair for the rounding itself.
  const double step = std::pow(10.0, -decimals);
  // With 3 decimals half a step is 0.0005: 2.346 passes for 2.3456, being 0.0004 off, and 2.347
  // does not.
  return std::fabs(read - exact) <= step / 2 * (1 + 1e-9) + 1e-12 * std::fabs(exact);
}

std::string Checksum(const json& object) {
  // The copy drops the checksum, so an object gives the same result before and after it is sealed.
  json body = object;
  if (body.is_object()) body.erase("checksum");
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : body.dump()) {
    // Without the cast a byte above 127 could be extended with its sign and change the upper bits
    // as well. The product wraps modulo 2^64, as the hash needs.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3u;
  }
  return fmt::format("fnv1a64:{:016x}", hash);
}

void Seal(ordered_json& object) {
  object.erase("checksum");
  // Dumping and parsing gives the sorted form, with the numbers typed as a reader of the text will
  // have them.
  object["checksum"] = Checksum(json::parse(object.dump()));
}

bool SealHolds(const json& object, std::string& reason) {
  if (!object.is_object() || !object.contains("checksum")) {
    reason = "it has no \"checksum\"";
    return false;
  }
  if (!object["checksum"].is_string() || object["checksum"] != Checksum(object)) {
    reason = "its \"checksum\" is not that of its contents: it was changed after it was written";
    return false;
  }
  return true;
}

}  // namespace velmoria::stats::fields
