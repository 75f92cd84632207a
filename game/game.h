#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "cards/card.h"
#include "cards/deck.h"
#include "cards/picture_index.h"
#include "cards/random_source.h"
#include "game/deal_check.h"
#include "game/pile_groups.h"
#include "game/view.h"

namespace velmoria {

// Room for every card of the deck.
inline constexpr std::int32_t kPileSize = kDeckSize;

enum class TMouseButton : std::int32_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// A pile is 104 slots used as a stack: a card goes into the lowest absent slot, the top card is
// the present slot with the highest index.
using TPile = std::array<TCard, kPileSize>;
using TPileGrid = std::array<std::array<TPile, kPilesPerGroup>, kGroupCount>;

// What the game keeps of each pile's slots so that it need not scan them: Height is how many
// cards run unbroken from slot 0 (the top card is in slot Height - 1), End is one past the
// highest present slot. Play keeps the two equal; they part only on a table broken on purpose.
struct TPileFill {
  std::int32_t Height = 0;
  std::int32_t End = 0;
  friend constexpr bool operator==(const TPileFill&, const TPileFill&) = default;
};
using TPileFills = std::array<std::array<TPileFill, kPilesPerGroup>, kGroupCount>;
// The fill a pile's slots give, and a grid's, worked out slot by slot.
TPileFill CountPileFill(const TPile& slots);
TPileFills CountPileFills(const TPileGrid& piles);

// One game of the patience: the table, the deck, the counters and the turn flow. Every user
// event is one call; everything it shows goes through the view. The state is plain data held
// by value, so a game never allocates.
//
// That makes a game about 192 KB, too big for a thread's stack, and it is not copyable (it
// reports to one view). Every holder keeps it one way: std::unique_ptr<TGame> made by
// std::make_unique<TGame>(view, seed); a new game is a new pointer.
class TGame {
 public:
  // Builds the deck in its fixed order, seeds the random source, selects the strict deal and
  // deals the first game, as the window does when it is built. With `dealCheck` every deal,
  // the first one too, is one the check accepts; the check must outlive the game.
  TGame(TView& view, std::uint32_t seed, TDealCheck* dealCheck = nullptr);
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // Pile operations. group 0-16, pile 0-8; only the row piles and the waste are ever used.
  std::int32_t TopImage(std::int32_t group, std::int32_t pile) const;
  TCard GetTopCard(std::int32_t group, std::int32_t pile, bool keep);
  // GetTopCard with keep, for readers that change nothing. Written here, so that a player
  // asking it for every pile reads the slot at once.
  TCard PeekTopCard(std::int32_t group, std::int32_t pile) const {
    const std::int32_t slot = TopSlot(group, pile);
    return slot < 0 ? EmptyPileCard() : Piles[group][pile][slot];
  }
  void PutCard(std::int32_t group, std::int32_t pile, bool fromDeck, TCard card);
  void MoveCard(std::int32_t fromGroup, std::int32_t fromPile, std::int32_t toGroup,
                std::int32_t toPile);
  bool PileHasCards(std::int32_t group, std::int32_t pile) const;

  // Readers for the tools and tests, so that they need not walk the slots themselves.
  // A pile's cards from its bottom up: a row pile's first card is the five or six it was laid
  // out with, which names its suit.
  std::span<const TCard> PileCards(std::int32_t group, std::int32_t pile) const;
  std::span<const TCard> WasteCards() const { return PileCards(kWasteGroup, kWastePile); }

  void NewDeal();

  // True while a move is left: a card in the deck, or a waste card that fits a row pile.
  bool CanMove() const;
  // Shows the win or the loss once the last pass is over; nothing before.
  void ShowVerdict();

  // The pictures the table shows now, in drawing order.
  TTablePictures TablePictures() const;
  void DrawTable();

  // What the player does. The window's handlers (FormMouseUp, mnuStrogoClick and the rest)
  // forward here, one call each.
  // A mouse button released at (x, y) on the table: the deck, the waste or a pile.
  void Click(TMouseButton button, std::int32_t x, std::int32_t y);
  // The window is painted again.
  void Paint() { DrawTable(); }
  // Gives the last card turned back to the deck, while Undo is enabled.
  void Undo();
  // Undo's own step: the last card turned goes back to the deck, with no repaint.
  void UndoDraw();
  void NewGame();
  void Exit();
  // The deal modes: the fives and sixes by suit, or in the deck's order. Either deals anew.
  void ChooseStrictDeal();
  void ChooseRandomDeal();
  void ShowRules();
  void ShowAuthor();

  // Readers of the state. Only the game's own calls change it; a test sets a table up from
  // text with game/table_builder.h.
  const TPileGrid& GetPiles() const { return Piles; }
  // Kept in step with Piles by every change the game makes.
  const TPileFills& GetPileFills() const { return PileFills; }
  const TDeck& GetDeck() const { return Deck; }
  std::int32_t GetWasteCount() const { return WasteCount; }
  std::int32_t GetDeckCount() const { return DeckCount; }
  std::int32_t GetDealsLeft() const { return DealsLeft; }
  bool GetStrictDeal() const { return StrictDeal; }
  bool GetDeckRunOut() const { return DeckRunOut; }
  std::int32_t GetSelSuit() const { return SelSuit; }
  std::int32_t GetSelRank() const { return SelRank; }
  std::int32_t GetDstSuit() const { return DstSuit; }
  std::int32_t GetDstRank() const { return DstRank; }
  bool GetUndoEnabled() const { return UndoEnabled; }
  bool GetSettingsEnabled() const { return SettingsEnabled; }

 private:
  // The one way to lay a table from text, and the one way for tests to break a game on
  // purpose.
  friend class TTableBuilder;
  friend struct TGameDamage;

  // The table. Group 0 is the top row, group 1 the bottom row, group 2 pile 0 the waste.
  TPileGrid Piles{};
  TPileFills PileFills{};
  // The picture of each pile's place, kept in step with its top card so that drawing the
  // table reads no pile; the deck's place is filled in when the pictures are asked for.
  TTablePictures PilePictures{};
  TDeck Deck;
  TRandomSource Random;

  std::int32_t WasteCount = 0;
  std::int32_t DeckCount = 0;
  std::int32_t DealsLeft = 0;
  bool StrictDeal = false;
  // The deck's running out has been counted off for this pass.
  bool DeckRunOut = false;
  // The waste card picked up, -1 for none.
  std::int32_t SelSuit = 0;
  std::int32_t SelRank = 0;
  // The top card of the pile the current click hit, -1 for none; kept across a new deal.
  std::int32_t DstSuit = 0;
  std::int32_t DstRank = 0;

  // What the two menu items show, so that a command from a greyed item does nothing.
  bool UndoEnabled = true;
  bool SettingsEnabled = true;

  // The slot of a pile's top card, -1 when the pile is empty.
  std::int32_t TopSlot(std::int32_t group, std::int32_t pile) const {
    return PileFills[group][pile].Height - 1;
  }
  // Clears the top card's Present flag: the slot just below the first absent one.
  void TakeTopSlot(std::int32_t group, std::int32_t pile);
  // After a pile's top changed: its place's picture, if a place shows it.
  void ShowPileTop(std::int32_t group, std::int32_t pile);
  // Works PileFills, PilePictures and the deck's counts out again from the slots, after they
  // were written from outside the game.
  void Recount();
  // An empty pile reads as the five under the first column of the top row. That five fits no
  // pile, so an empty waste offers no move and its pick-up can never be laid.
  TCard EmptyPileCard() const { return Piles[kTopRow][0][0]; }
  // The part of NewDeal that the view does not see: shuffle, lay out the rows, turn the first
  // card, set the counters.
  void LayOutDeal();

  void DeckClick();
  void WasteClick();
  void PileClick(std::int32_t x, std::int32_t y);
  void EndOfPass();
  void TurnWasteOver();
  void SetDealMode(bool strict);

  void SetUndoEnabled(bool on);
  void SetSettingsEnabled(bool on);
  void ShowDealsLeft();
  void ShowDeckCount();
  void ShowWasteCount();
  void ShowDealMode();
  void EndPickUp();

  TView& View;
  TDealCheck* DealCheck = nullptr;
};

}  // namespace velmoria
