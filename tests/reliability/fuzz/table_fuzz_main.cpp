// libFuzzer's entry for the table builder's text: every input goes through the same check as
// the table corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/reliability/fuzz/table_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmoria::reliability::CheckTableText({reinterpret_cast<const char*>(data), size});
  return 0;
}
