/*
 * Deals games from chosen seeds and checks both the table that results and the messages sent to
 * the view. FirstDeal pins deck order, seed and mode, so a known seed gives a known layout;
 * ExpectFreshTable then goes through the piles, deck and counters, while RowSuits reads the
 * founding cards. Where a test compares messages, an earlier Trace call takes away what was
 * recorded before, so the next call returns the later messages alone.
 */
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "game/game_damage.h"
#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

using TSuits = std::array<std::int32_t, 8>;

class NewDealTest : public GameTest {
 protected:
  // The first deal after the window's construction, in the given mode: a fresh deck in its
  // fixed order and a fresh seed, as if the window had been built with that mode selected.
  void FirstDeal(std::uint32_t seed, bool strict) {
    // Deck order and seed are both reset because a deal carries on from the state the last one
    // left; with either missing, the layout would depend on earlier deals in the same test.
    ChangeTable(*game, "deck new; seed " + std::to_string(seed) +
                           (strict ? "; mode strict" : "; mode random"));
    game->NewDeal();
  }

  TSuits RowSuits(std::int32_t row) const {
    TSuits suits{};
    for (std::int32_t c = 0; c < 8; ++c) suits[c] = game->GetPiles()[row][c][0].Suit;
    return suits;
  }

  void ExpectFreshTable() {
    for (std::int32_t group = 0; group < kGroupCount; ++group) {
      for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
        int cards = 0;
        // Counts over the whole pile, not up to the first absent slot, so a card left behind above
        // a gap is caught too.
        for (const TCard& slot : game->GetPiles()[group][pile]) cards += slot.Present ? 1 : 0;
        const bool row = (group == kTopRow || group == kBottomRow) && pile < 8;
        const bool waste = group == kWasteGroup && pile == kWastePile;
        EXPECT_EQ(cards, row || waste ? 1 : 0) << "group " << group << " pile " << pile;
        if (row) {
          EXPECT_EQ(game->GetPiles()[group][pile][0].Rank, group == kTopRow ? kFive : kSix);
        }
      }
    }
    const TCard waste = game->GetPiles()[kWasteGroup][kWastePile][0];
    EXPECT_NE(waste.Rank, kFive);
    EXPECT_NE(waste.Rank, kSix);
    // Two packs hold 104 cards: 16 go to the rows and one to the waste, which leaves 87.
    EXPECT_EQ(game->GetDeck().PresentCount(), 87);
    for (const TCard& card : game->GetDeck().Cards) {
      if (card.Present) {
        // The eight fives and eight sixes all lie on the rows, so none may still be present in the
        // deck.
        EXPECT_TRUE(card.Rank != kFive && card.Rank != kSix);
      }
    }
    EXPECT_EQ(game->GetWasteCount(), 1);
    EXPECT_EQ(game->GetDeckCount(), 87);
    EXPECT_EQ(game->GetDealsLeft(), 2);
    EXPECT_FALSE(game->GetDeckRunOut());
    EXPECT_EQ(game->GetSelSuit(), -1);
    EXPECT_EQ(game->GetSelRank(), -1);
  }
};

TEST_F(NewDealTest, ConstructionWithSeedZeroShowsTheKnownFirstGame) {
  // The draw line lists 18 pictures: top row, bottom row, waste, deck. A face is suit * 13 + rank,
  // so 43 is 3 * 13 + 4, the five of spades, and 38 is 2 * 13 + 12, the king of hearts.
  const std::vector<std::string> expected = {
      "panel 3 \"Строгая раздача\"",
      "checks 1 0",
      "undo 0",
      "settings 1",
      "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 38 52",
      "panel 0 \"Осталось раздач: 2\"",
      "panel 1 \"Карт в колоде: 87\"",
      "panel 2 \"Карт в складе: 1\"",
      "panel 3 \"Строгая раздача\"",
  };
  EXPECT_EQ(Trace(), expected);
  ExpectFreshTable();
}

// The window makes kPanelCount status panels: a new deal writes each of them, and no other.
TEST_F(NewDealTest, ANewDealWritesEveryStatusPanelAndNoOther) {
  Trace();
  game->NewGame();
  std::set<int> written;
  for (const std::string& line : Trace()) {
    int panel = -1;
    if (std::sscanf(line.c_str(), "panel %d", &panel) == 1) written.insert(panel);
  }
  std::set<int> all;
  for (int panel = 0; panel < kPanelCount; ++panel) all.insert(panel);
  EXPECT_EQ(written, all);
}

TEST_F(NewDealTest, StrictDealLaysSuitsInTheirColumns) {
  // Clubs, diamonds, spades, hearts, then the same again, so columns c and c + 4 share a suit. The
  // order must not depend on the seed, hence the smallest and largest seeds below.
  const TSuits strict = {0, 1, 3, 2, 0, 1, 3, 2};
  for (std::uint32_t seed : {0u, 1u, 99u, 4294967295u}) {
    FirstDeal(seed, true);
    EXPECT_EQ(RowSuits(kTopRow), strict) << "seed " << seed;
    EXPECT_EQ(RowSuits(kBottomRow), strict) << "seed " << seed;
    ExpectFreshTable();
  }
}

struct TRandomDealCase {
  std::uint32_t Seed;
  TSuits Top;
  TSuits Bottom;
  TCard Waste;
};

class RandomDealTest : public NewDealTest, public ::testing::WithParamInterface<TRandomDealCase> {};

TEST_P(RandomDealTest, LaysFivesAndSixesInDeckOrder) {
  const TRandomDealCase& c = GetParam();
  FirstDeal(c.Seed, false);
  EXPECT_EQ(RowSuits(kTopRow), c.Top);
  EXPECT_EQ(RowSuits(kBottomRow), c.Bottom);
  EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, true), c.Waste);
  ExpectFreshTable();
}

// Each suit turns up twice in a row whatever the order. Seed 0 gives the king of hearts as waste
// card here as in the strict first game, since the mode changes only how the rows are laid.
INSTANTIATE_TEST_SUITE_P(
    KnownSeeds, RandomDealTest,
    ::testing::Values(
        TRandomDealCase{0, {2, 1, 0, 3, 1, 2, 0, 3}, {0, 1, 1, 2, 0, 3, 3, 2}, {2, 12}},
        TRandomDealCase{1, {1, 3, 2, 1, 3, 2, 0, 0}, {3, 1, 0, 0, 3, 2, 1, 2}, {3, 8}}),
    [](const auto& info) { return "seed" + std::to_string(info.param.Seed); });

TEST_F(NewDealTest, TheWasteCardIsTheFirstCardThatIsNeitherFiveNorSix) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    FirstDeal(seed, seed % 2 == 0);
    TCard expected;
    // Present is not looked at: a dealt card's slot in the deck keeps its suit and rank, and the
    // card sought has already gone to the waste.
    for (const TCard& card : game->GetDeck().Cards) {
      if (card.Rank != kFive && card.Rank != kSix) {
        expected = card;
        break;
      }
    }
    EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, true).Suit, expected.Suit);
    EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, true).Rank, expected.Rank);
  }
}

TEST_F(NewDealTest, TheSecondGameShufflesOnFromTheFirst) {
  for (bool strict : {true, false}) {
    FirstDeal(0, true);
    // Only the mode changes here. Deck order and random state stay as the first deal left them, so
    // both modes must reach the same second shuffle: five, two and nine of spades in front.
    ChangeTable(*game, strict ? "mode strict" : "mode random");
    game->NewDeal();
    EXPECT_EQ(game->GetDeck().CardAt(0).Suit, 3);
    EXPECT_EQ(game->GetDeck().CardAt(0).Rank, 4);
    EXPECT_EQ(game->GetDeck().CardAt(1).Suit, 3);
    EXPECT_EQ(game->GetDeck().CardAt(1).Rank, 1);
    EXPECT_EQ(game->GetDeck().CardAt(2).Suit, 3);
    EXPECT_EQ(game->GetDeck().CardAt(2).Rank, 8);
  }
}

TEST_F(NewDealTest, ADealInMidGameClearsTheOldGameButKeepsTheLastClickedPile) {
  for (int i = 0; i < 30; ++i) Click(kDeckX, kDeckY);
  Click(PileX(2), kBottomY);                        // the six of spades
  TGameDamage(*game).Piles[7][3][5] = TCard(1, 1);  // a stray card above a gap
  game->NewDeal();
  ExpectFreshTable();
  // The click's target outlives the deal, while the selection checked in ExpectFreshTable goes
  // back to -1.
  EXPECT_EQ(game->GetDstSuit(), 3);
  EXPECT_EQ(game->GetDstRank(), kSix);
}

// A deck broken to hold one five of clubs leaves the second clubs column of the top row
// empty, and the table shows it empty, not the five the last deal laid there.
TEST_F(NewDealTest, APileTheDealLeavesEmptyIsDrawnEmpty) {
  ASSERT_EQ(game->TablePictures()[4], FacePicture(0, kFive));
  {
    // The inner block ends the damage before the deal, so the game deals from the altered deck.
    TGameDamage damage(*game);
    for (TCard& slot : damage.Deck.Cards) {
      if (slot.Suit == 0 && slot.Rank == kFive) {
        // The five becomes a seven, so one five of clubs remains. It goes to column 0, the first
        // clubs column, and column 4 gets nothing.
        slot.Rank = kSix + 1;
        break;
      }
    }
  }
  game->NewDeal();
  EXPECT_FALSE(game->PileHasCards(kTopRow, 4));
  EXPECT_EQ(game->TablePictures()[4], kEmptyPicture);
  EXPECT_EQ(game->TablePictures()[0], FacePicture(0, kFive));
}

TEST_F(NewDealTest, ReportsInOrderThroughTheView) {
  Trace();
  ChangeTable(*game, "mode random");
  game->NewDeal();
  const std::vector<std::string> trace = Trace();
  ASSERT_EQ(trace.size(), 7u);
  EXPECT_EQ(trace[0], "undo 0");
  EXPECT_EQ(trace[1], "settings 1");
  // A prefix test: rfind from position 0 can match only at the start. The pictures after it depend
  // on the shuffle.
  EXPECT_EQ(trace[2].rfind("draw ", 0), 0u);
  EXPECT_EQ(trace[3], "panel 0 \"Осталось раздач: 2\"");
  EXPECT_EQ(trace[4], "panel 1 \"Карт в колоде: 87\"");
  EXPECT_EQ(trace[5], "panel 2 \"Карт в складе: 1\"");
  EXPECT_EQ(trace[6], "panel 3 \"Раздача вразнобой\"");
}

}  // namespace
}  // namespace velmoria::testing
