#include "resources/composer/face_painter.h"

#include <stdexcept>
#include <string>

#include "resources/composer/card_outline.h"
#include "resources/composer/court_painter.h"

namespace velmoria::composer {

namespace {

// The corner index: the rank glyph and, under it, the small suit sign, both centred on one column.
constexpr int kIndexCentreX = 7;
constexpr int kIndexTop = 4;
constexpr int kIndexGap = 2;

// Where the ace's single sign stands.
constexpr int kCentreX = 35;
constexpr int kCentreY = 47;

constexpr int kFirstCourtRank = 10;

bool IsRedSuit(int suit) {
  return suit == 1 || suit == 2;
}

// Draws `picture` at (left, top) and, through 180 degrees, at the image of that block through the
// card's centre.
void DrawWithTurnedCopy(TCanvas& card, const TArtPicture& picture, const TRoles& roles, int left,
                        int top) {
  card.Draw(picture, roles, left, top);
  card.Draw(picture, roles, card.Width() - left - picture.Width,
            card.Height() - top - picture.Height, true);
}

void DrawIndex(TCanvas& card, const TArtSet& art, int suit, int rank, const TRoles& roles) {
  const TArtPicture& glyph = art.RankGlyphs.Get(kRankNames[rank]);
  const TArtPicture& sign = art.SuitSigns.Get(std::string(kSuitNames[suit]) + "_small");
  DrawWithTurnedCopy(card, glyph, roles, kIndexCentreX - glyph.Width / 2, kIndexTop);
  DrawWithTurnedCopy(card, sign, roles, kIndexCentreX - sign.Width / 2,
                     kIndexTop + glyph.Height + kIndexGap);
}

void DrawPips(TCanvas& card, const TArtSet& art, int suit, int rank, const TRoles& roles) {
  const std::string suitName = kSuitNames[suit];
  if (rank == 0) {
    card.DrawCentred(art.SuitSigns.Get(suitName + "_ace"), roles, kCentreX, kCentreY);
    return;
  }
  const auto places = art.Pips.find(kRankNames[rank]);
  if (places == art.Pips.end()) {
    throw std::runtime_error(std::string("pip_layouts.txt has no rank ") + kRankNames[rank]);
  }
  if (static_cast<int>(places->second.size()) != rank + 1) {
    throw std::runtime_error(std::string("pip_layouts.txt: rank ") + kRankNames[rank] + " has " +
                             std::to_string(places->second.size()) + " pips");
  }
  const TArtPicture& pip = art.SuitSigns.Get(suitName + "_pip");
  for (const TPipPlace& place : places->second) {
    card.DrawCentred(pip, roles, place.CentreX, place.CentreY, place.Turned);
  }
}

}  // namespace

TCanvas PaintFace(const TArtSet& art, int suit, int rank) {
  TCanvas card(kCardWidth, kCardHeight, kWhite);
  const TColour ink = IsRedSuit(suit) ? kRed : kBlack;
  const TRoles roles = {{"ink", ink}};
  if (rank >= kFirstCourtRank) {
    PaintCourtFigure(card, art, suit, rank - kFirstCourtRank);
  } else {
    DrawPips(card, art, suit, rank, roles);
  }
  DrawIndex(card, art, suit, rank, roles);
  // Only the red pip cards wear a red border; the red court cards keep the black one, which
  // reads better against their busy figures.
  DrawCardOutline(card, rank < kFirstCourtRank ? ink : kBlack, kWhite);
  return card;
}

}  // namespace velmoria::composer
