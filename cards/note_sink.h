#pragma once

#include <string_view>

namespace velmoria {

// Where the deck reports a request it cannot serve: a one-button modal note.
class TNoteSink {
 public:
  virtual void ShowNote(std::string_view text) = 0;

 protected:
  ~TNoteSink() = default;
};

}  // namespace velmoria
