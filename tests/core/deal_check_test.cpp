// A deal check: the deals it turns down are laid out and dropped without a word to the view,
// the one it takes is shown exactly as an unchecked game shows the same deal, and every way to
// a new deal asks it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/deal_check.h"
#include "game/game.h"
#include "script/recording_view.h"
#include "solver/winnable_deals.h"
#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

std::vector<std::string> Lines(std::ostringstream& out) {
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  out.str("");
  return lines;
}

// Turns down the next `Refusals` deals and takes the one after; notes what each deal looked
// like when it was asked, and whether the view had been told anything of it by then.
class TCountingCheck final : public TDealCheck {
 public:
  explicit TCountingCheck(const std::ostringstream& viewOut) : ViewOut(viewOut) {}

  bool Accepts(const TGame& game) override {
    ++Asked;
    if (ViewOut.str().find("draw ") != std::string::npos) ViewSawADeal = true;
    for (std::int32_t c = 0; c < 8; ++c) {
      if (game.GetPiles()[kTopRow][c][0].Rank != kFive ||
          game.GetPiles()[kBottomRow][c][0].Rank != kSix)
        RowsWrong = true;
    }
    if (game.GetWasteCount() != 1 || game.GetDeckCount() != 87 || game.GetDealsLeft() != 2 ||
        game.GetDeck().PresentCount() != 87)
      CountersWrong = true;
    if (Refusals == 0) return true;
    --Refusals;
    return false;
  }

  const std::ostringstream& ViewOut;
  int Refusals = 0;
  int Asked = 0;
  bool ViewSawADeal = false;
  bool RowsWrong = false;
  bool CountersWrong = false;
};

constexpr std::uint32_t kSeed = 684;

TEST(DealCheckTest, RefusedDealsAreSilentAndTheTakenOneIsShownAsUnchecked) {
  for (int refusals : {0, 1, 3}) {
    SCOPED_TRACE("refusals " + std::to_string(refusals));
    std::ostringstream checkedOut;
    replay::TRecordingView checkedView(checkedOut);
    TCountingCheck check(checkedOut);
    check.Refusals = refusals;
    auto checked = std::make_unique<TGame>(checkedView, kSeed, &check);

    // The same seed without a check, dealt again as often as the check refused.
    std::ostringstream plainOut;
    replay::TRecordingView plainView(plainOut);
    auto plain = std::make_unique<TGame>(plainView, kSeed);
    std::vector<std::string> expected = Lines(plainOut);
    if (refusals > 0) {
      for (int i = 1; i < refusals; ++i) plain->NewDeal();
      Lines(plainOut);
      plain->NewDeal();
      // Construction shows the mode and its checks, then the deal as NewDeal reports it.
      expected.resize(2);
      for (const std::string& line : Lines(plainOut)) expected.push_back(line);
    }

    EXPECT_EQ(Lines(checkedOut), expected);
    EXPECT_EQ(check.Asked, refusals + 1);
    EXPECT_FALSE(check.ViewSawADeal);
    EXPECT_FALSE(check.RowsWrong);
    EXPECT_FALSE(check.CountersWrong);
    EXPECT_EQ(checked->GetPiles(), plain->GetPiles());
    for (int k = 0; k < kDeckSize; ++k) {
      EXPECT_EQ(checked->GetDeck().CardAt(k).Suit, plain->GetDeck().CardAt(k).Suit) << "slot " << k;
      EXPECT_EQ(checked->GetDeck().CardAt(k).Rank, plain->GetDeck().CardAt(k).Rank) << "slot " << k;
      EXPECT_EQ(checked->GetDeck().CardAt(k).Present, plain->GetDeck().CardAt(k).Present)
          << "slot " << k;
    }
    // Later games follow from the random source as usual.
    checked->NewDeal();
    plain->NewDeal();
    EXPECT_EQ(checked->GetPiles(), plain->GetPiles());
  }
}

TEST(DealCheckTest, TheRandomDealIsCheckedToo) {
  std::ostringstream checkedOut;
  replay::TRecordingView checkedView(checkedOut);
  TCountingCheck check(checkedOut);
  auto checked = std::make_unique<TGame>(checkedView, kSeed, &check);
  std::ostringstream plainOut;
  replay::TRecordingView plainView(plainOut);
  auto plain = std::make_unique<TGame>(plainView, kSeed);
  Lines(checkedOut);
  check.ViewSawADeal = false;

  check.Refusals = 2;
  checked->ChooseRandomDeal();
  plain->ChooseRandomDeal();
  plain->NewDeal();
  Lines(plainOut);
  plain->NewDeal();
  std::vector<std::string> expected = {"checks 0 1"};
  for (const std::string& line : Lines(plainOut)) expected.push_back(line);
  EXPECT_EQ(Lines(checkedOut), expected);
  EXPECT_FALSE(check.ViewSawADeal);
  EXPECT_FALSE(check.RowsWrong);
  EXPECT_EQ(checked->GetPiles(), plain->GetPiles());
}

class DealCheckWaysTest : public GameTest {};

TEST_F(DealCheckWaysTest, EveryNewDealAsksTheCheck) {
  TCountingCheck check(out);
  game.reset();
  game = std::make_unique<TGame>(view, kSeed, &check);
  EXPECT_EQ(check.Asked, 1) << "the first deal";
  game->NewGame();
  EXPECT_EQ(check.Asked, 2) << "«Новая игра»";
  game->ChooseStrictDeal();
  EXPECT_EQ(check.Asked, 3) << "«Строго»";
  game->ChooseRandomDeal();
  EXPECT_EQ(check.Asked, 4) << "«Вразнобой»";
  // The last pass ends on a finished table: the verdict, then a new deal.
  SetFinishedTable();
  ChangeTable(*game, "deals 1; run-out no");
  Click(kDeckX, kDeckY);
  EXPECT_EQ(check.Asked, 5) << "after the verdict";
  EXPECT_EQ(game->GetDealsLeft(), 2);
  // A click or an undo deals nothing and asks nothing.
  Click(kDeckX, kDeckY);
  game->Undo();
  EXPECT_EQ(check.Asked, 5);
}

// --winnable's check: a deal is shown only once the solver has proved it can be won.
TEST(DealCheckTest, TheWinnableCheckShowsOnlyDealsProvedWinnable) {
  std::ostringstream out;
  replay::TRecordingView view(out);
  solver::TWinnableDeals winnable;
  // Seed 684's first deal can be won: it is kept. Seed 11's cannot: another one is shown.
  auto kept = std::make_unique<TGame>(view, 684, &winnable);
  auto plain = std::make_unique<TGame>(view, 684);
  EXPECT_EQ(kept->GetPiles(), plain->GetPiles());
  auto redealt = std::make_unique<TGame>(view, 11, &winnable);
  auto lost = std::make_unique<TGame>(view, 11);
  EXPECT_EQ(solver::ProveWinnable(*lost, solver::kWinnableBudget), solver::TWinnable::No);
  EXPECT_NE(redealt->GetPiles(), lost->GetPiles());
  EXPECT_EQ(solver::ProveWinnable(*redealt, solver::kWinnableBudget), solver::TWinnable::Yes);
}

}  // namespace
}  // namespace velmoria::testing
