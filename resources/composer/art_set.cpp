/*
 * Gathers the composer's inputs into one TArtSet by handing each fixed path under the folder to
 * its loader, one after another.
 */
#include "resources/composer/art_set.h"

namespace velmoria::composer {

TArtSet LoadArtSet(const std::string& folder) {
  TArtSet art;
  art.SuitSigns = TArtBook::Load(folder + "/suit_signs.txt");
  art.RankGlyphs = TArtBook::Load(folder + "/rank_glyphs.txt");
  art.Pips = LoadPipTable(folder + "/pip_layouts.txt");
  // The index picks the file and the slot alike, so Courts[1] comes from court/queen.txt.
  for (std::size_t i = 0; i < kCourtNames.size(); ++i) {
    art.Courts[i] = TArtBook::Load(folder + "/court/" + kCourtNames[i] + ".txt");
  }
  art.CourtColours = LoadCourtColours(folder + "/court/colours.txt");
  art.Back = TArtBook::Load(folder + "/back.txt");
  art.Icon = TArtBook::Load(folder + "/icon.txt");
  return art;
}

}  // namespace velmoria::composer
