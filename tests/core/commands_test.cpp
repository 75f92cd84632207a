/*
 * Calls the game's commands as a player would and checks them by the trace lines the view writes
 * and by the game's counters. Trace() hands over the lines written so far and empties the buffer,
 * so a bare call to it drops the output of the preparation before the command under test. An empty
 * trace then proves that the command showed nothing.
 */
#include "game/texts.h"
#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

using TLines = std::vector<std::string>;

class CommandsTest : public GameTest {
 protected:
  // The fixture's constructor has already built a game and shown its deal; those lines are dropped
  // here.
  void SetUp() override { Trace(); }
};

TEST_F(CommandsTest, NewGameDealsAndPaintsOnceMore) {
  Click(kDeckX, kDeckY);
  Trace();
  game->NewGame();
  const TLines trace = Trace();
  ASSERT_EQ(trace.size(), 8u);
  EXPECT_EQ(trace[0], "undo 0");
  EXPECT_EQ(trace[2], trace[7]) << "both paints show the same new table";
  EXPECT_EQ(trace[6], "panel 3 \"Строгая раздача\"");
  // 104 cards less 16 in the rows and 1 on the waste.
  EXPECT_EQ(game->GetDeckCount(), 87);
}

TEST_F(CommandsTest, DealModeCommandsSetBothChecksAndDealInTheirMode) {
  game->ChooseRandomDeal();
  TLines trace = Trace();
  ASSERT_EQ(trace.size(), 8u);
  EXPECT_EQ(trace[0], "checks 0 1");
  // The checks line comes first and pushes the panel from index 6 to 7; the second paint of
  // NewGame is absent, so the count stays 8.
  EXPECT_EQ(trace[7], "panel 3 \"Раздача вразнобой\"");
  EXPECT_FALSE(game->GetStrictDeal());

  game->NewGame();
  trace = Trace();
  EXPECT_EQ(trace[6], "panel 3 \"Раздача вразнобой\"") << "a new game keeps the mode";

  // Choosing the mode in force deals anew all the same.
  game->ChooseRandomDeal();
  EXPECT_EQ(Trace()[0], "checks 0 1");
  game->ChooseStrictDeal();
  trace = Trace();
  EXPECT_EQ(trace[0], "checks 1 0");
  EXPECT_EQ(trace[7], "panel 3 \"Строгая раздача\"");
  EXPECT_TRUE(game->GetStrictDeal());
}

TEST_F(CommandsTest, TheDealModeIsLockedFromTheFirstDealUntilTheNextGame) {
  Click(kDeckX, kDeckY);
  Trace();
  game->ChooseRandomDeal();
  game->ChooseStrictDeal();
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(game->GetStrictDeal());
  // Still one card below 87, so neither refused choice dealt anew.
  EXPECT_EQ(game->GetDeckCount(), 86);

  game->NewGame();
  Trace();
  game->ChooseRandomDeal();
  EXPECT_FALSE(game->GetStrictDeal());
}

TEST_F(CommandsTest, UndoIsGreyedUntilACardIsDealt) {
  game->Undo();
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(game->GetDeckCount(), 87);
  Click(kDeckX, kDeckY);
  Click(kDeckX, kDeckY);
  game->Undo();
  game->Undo();
  // Two deals leave 85 and the first Undo makes it 86; a second one taking effect would give 87.
  EXPECT_EQ(game->GetDeckCount(), 86) << "one Undo takes back only the latest deal";
}

TEST_F(CommandsTest, AWasteOrPileClickGreysUndo) {
  for (auto [x, y] : {std::pair{kWasteX, kWasteY}, std::pair{PileX(5), kBottomY}}) {
    Click(kDeckX, kDeckY);
    ASSERT_TRUE(game->GetUndoEnabled());
    Click(x, y);
    EXPECT_FALSE(game->GetUndoEnabled());
    Trace();
    game->Undo();
    EXPECT_TRUE(Trace().empty());
  }
}

TEST_F(CommandsTest, HelpBoxesShowTheirTextsAndChangeNothing) {
  game->ShowRules();
  game->ShowAuthor();
  const TLines trace = Trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0],
            "box \"Правила игры пасьянса ''Velmoria'' \" " + replay::Quoted(texts::kRules));
  // Searching from position 0 tests for a prefix, so the caption is compared but not the author
  // text after it.
  EXPECT_EQ(trace[1].rfind("box \"Пасьянс \\\"Velmoria\\\"\" \"", 0), 0u);
  EXPECT_EQ(game->GetDeckCount(), 87);
}

TEST(Texts, TheAuthorTextIsOneLineWithALineBreak) {
  const std::string_view author = texts::kAuthor;
  ASSERT_FALSE(author.empty());
  EXPECT_EQ(author.back(), '\n');
  // The first line break is also the last character, hence the sole one.
  EXPECT_EQ(author.find('\n'), author.size() - 1);
  EXPECT_NE(author.find('@'), std::string_view::npos) << "a contact e-mail";
}

TEST(Texts, TheRulesKeepTheirDoubledAndTrailingBlanks) {
  const std::string_view rules = texts::kRules;
  EXPECT_TRUE(rules.starts_with("НАЧАЛЬНЫЙ РАСКЛАД\n"));
  EXPECT_NE(rules.find("Тавельмин)  возможно"), std::string_view::npos);
  EXPECT_NE(rules.find("ЦЕЛЬ ИГРЫ: \n"), std::string_view::npos);
  EXPECT_EQ(rules.substr(rules.size() - 2), ". ");
  EXPECT_EQ(texts::kRulesCaption.back(), ' ');
}

TEST_F(CommandsTest, ExitAsksTheWindowToEnd) {
  game->Exit();
  EXPECT_EQ(Trace(), TLines{"terminate"});
}

}  // namespace
}  // namespace velmoria::testing
