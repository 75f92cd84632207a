// libFuzzer's entry: every input it makes up goes through the same check as the corpus replay.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/reliability/fuzz/replay_input_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmoria::reliability::CheckReplayInput({reinterpret_cast<const char*>(data), size});
  return 0;
}
