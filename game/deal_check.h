#pragma once

namespace velmoria {

class TGame;

// Asked about every deal once its cards lie on the table and before the view hears of it. A
// deal it turns down is never shown: the deck is shuffled again at once, from the random source
// as usual, until a deal is taken. A game without one keeps every deal.
class TDealCheck {
 public:
  virtual bool Accepts(const TGame& game) = 0;

 protected:
  ~TDealCheck() = default;
};

}  // namespace velmoria
