#pragma once

#include <cstdint>

#include "game/game.h"

namespace velmoria {

// The one way past a game's readers, and only for tests that break a game on purpose: the
// invariant checker's tests, to see each of its checks fire, and the few tests of what the game
// makes of a table no play can reach (a stray card in an unused pile, a gap under a pile's top,
// a counter past the deck's size). Every other test lays its table with game/table_builder.h.
//
// While it lasts, what the game keeps of its slots (the pile fills and pictures, the deck's
// count) may
// disagree with them, as a fault would leave it, and the invariant check says so. When it ends
// the game works them out again from the slots, so that the game plays on from the table
// exactly as broken.
struct TGameDamage {
  explicit TGameDamage(TGame& game)
      : Game(game),
        Piles(game.Piles),
        PileFills(game.PileFills),
        PilePictures(game.PilePictures),
        Deck(game.Deck),
        WasteCount(game.WasteCount),
        DeckCount(game.DeckCount),
        DealsLeft(game.DealsLeft),
        DeckRunOut(game.DeckRunOut),
        SelSuit(game.SelSuit),
        SelRank(game.SelRank),
        DstSuit(game.DstSuit),
        DstRank(game.DstRank),
        UndoEnabled(game.UndoEnabled),
        SettingsEnabled(game.SettingsEnabled) {}
  ~TGameDamage() { Game.Recount(); }
  TGameDamage(const TGameDamage&) = delete;
  TGameDamage& operator=(const TGameDamage&) = delete;

  TGame& Game;
  TPileGrid& Piles;
  TPileFills& PileFills;
  TTablePictures& PilePictures;
  TDeck& Deck;
  std::int32_t& WasteCount;
  std::int32_t& DeckCount;
  std::int32_t& DealsLeft;
  bool& DeckRunOut;
  std::int32_t& SelSuit;
  std::int32_t& SelRank;
  std::int32_t& DstSuit;
  std::int32_t& DstRank;
  bool& UndoEnabled;
  bool& SettingsEnabled;
};

}  // namespace velmoria
