#pragma once

// The fields of a JSON object of the report, each written once: its key, the kind of value it
// holds and that kind's range, and where it goes. The writer writes the rows in their order;
// the reader takes each row's value, checks its kind and range, and refuses a key that is no
// row. A figure worked out from the others (a fraction, a rate) is written from them and, read
// back, must match them to the precision it is written with.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmoria::stats::fields {

using nlohmann::json;
using nlohmann::ordered_json;

// What makes a JSON value no report: the reason, thrown by the readers.
class TNotAReport : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TKind {
  // An integer Least ... Most.
  Count,
  // A seed, 0 ... 2^32 - 1.
  Seed,
  // A time of 0 ... kMostSeconds seconds.
  Seconds,
  // One of the words in Words.
  Word,
  // A list of at most Most seeds.
  Seeds,
  // A list of exactly Most counts of 0 ... 2^63 - 1.
  Counts,
  // An object, or a list of at most Most objects, of their own rows.
  Object,
  Objects,
  // Worked out from the rows read: written from them, and checked against them.
  Derived,
};

// Far more than any run takes, and small enough that every figure written from it, down to
// the thousandth of a second, is a finite number that reads back.
inline constexpr double kMostSeconds = 1e15;

// A row of a table. `TFrom` is what is written from, `TInto` what is read into.
template <typename TFrom, typename TInto>
struct TField {
  std::string_view Key;
  TKind Kind;
  std::int64_t Least = 0;
  std::int64_t Most = 0;
  // Words of static storage.
  std::span<const std::string_view> Words = {};
  // Whether the row is there; null: always. A row that is not there is not written, and
  // read back it must be absent. Asked of what was read once the rows without it are in.
  bool (*Held)(const TFrom&) = nullptr;
  ordered_json (*Write)(const TFrom&) = nullptr;
  // Not for a derived row, which is not read but checked.
  void (*Read)(TInto&, const json&) = nullptr;
  // For a derived row: whether the value read matches the rest of what was read.
  bool (*Matches)(const json& read, const TFrom& figures) = nullptr;
  // The reason given when the row is missing or holds another value; empty: the kind's own.
  std::string_view Refusal = {};
};

// Whether `read` is `exact` to the precision it is written with: `decimals` places, or (for -1)
// a double of its own, which another machine's last bits may change.
bool Near(double read, double exact, int decimals);

// The object of the rows of `table` that `from` holds, in their order.
template <typename TFrom, typename TInto>
ordered_json Written(const std::vector<TField<TFrom, TInto>>& table, const TFrom& from) {
  ordered_json object = ordered_json::object();
  for (const auto& row : table) {
    // The checksum is written over the rest (Seal).
    if (row.Write != nullptr && (row.Held == nullptr || row.Held(from))) {
      object[std::string(row.Key)] = row.Write(from);
    }
  }
  return object;
}

// Refuses `value` for the row `row` unless it is of the row's kind and range.
void CheckKind(TKind kind, const json& value, std::string_view key, std::int64_t least,
               std::int64_t most, std::span<const std::string_view> words);

// Reads `object` by `table` into `into`, then, with `from` made of it by `made` (which checks
// what holds between the rows), checks the derived rows and the rows there only sometimes.
template <typename TFrom, typename TInto, typename TMade>
void ReadRows(const std::vector<TField<TFrom, TInto>>& table, const json& object, TInto& into,
              TMade made) {
  if (!object.is_object()) throw TNotAReport("an object of the report is no object");
  for (const auto& row : table) {
    const std::string key(row.Key);
    const bool there = object.contains(key);
    try {
      if (!there && row.Held == nullptr) throw TNotAReport("it has no \"" + key + "\"");
      if (there && row.Kind != TKind::Derived) {
        CheckKind(row.Kind, object[key], row.Key, row.Least, row.Most, row.Words);
      }
    } catch (const TNotAReport&) {
      if (row.Refusal.empty()) throw;
      throw TNotAReport(std::string(row.Refusal));
    }
    if (there && row.Read != nullptr) row.Read(into, object[key]);
  }
  for (auto item = object.begin(); item != object.end(); ++item) {
    bool known = false;
    for (const auto& row : table) known = known || row.Key == item.key();
    if (!known) throw TNotAReport("\"" + item.key() + "\" is no field of a report");
  }
  const auto& from = made(into);
  for (const auto& row : table) {
    if (row.Held == nullptr && row.Kind != TKind::Derived) continue;
    const std::string key(row.Key);
    const bool held = row.Held == nullptr || row.Held(from);
    if (held && !object.contains(key)) throw TNotAReport("it has no \"" + key + "\"");
    if (!held && object.contains(key)) {
      throw TNotAReport("\"" + key + "\" is given where its figures have none");
    }
    if (held && row.Kind == TKind::Derived && !row.Matches(object[key], from)) {
      throw TNotAReport("\"" + key + "\" does not match the counts it is worked out from");
    }
  }
}

// A checksum of everything in `object` but its "checksum": FNV-1a (64 bits) of the object's
// compact text with its keys sorted, which reads back to the same text.
std::string Checksum(const json& object);
// `object` with its checksum as its last key.
void Seal(ordered_json& object);
// Whether `object` holds a checksum, and then whether it holds; false with the reason.
bool SealHolds(const json& object, std::string& reason);

}  // namespace velmoria::stats::fields
