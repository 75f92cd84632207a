// Prints the greedy player's first clicks in a deal as a velmoria-replay script, for a shell
// script to play them in the real window and bring it to a given point of a game.
//
//   velmoria-greedy-clicks SEED CLICKS
// prints one `click X Y left` line per click. Exit status 2 for a bad command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "game/game.h"
#include "game/quiet_view.h"
#include "greedy/greedy_player.h"

namespace {

std::optional<unsigned long> Number(const char* text, unsigned long limit) {
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > limit)
    return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<unsigned long> seed =
      argc == 3 ? Number(argv[1], 0xFFFFFFFFul) : std::nullopt;
  const std::optional<unsigned long> count = argc == 3 ? Number(argv[2], 100000) : std::nullopt;
  if (!seed || !count) {
    std::fprintf(stderr, "usage: %s SEED CLICKS\n", argv[0]);
    return 2;
  }
  velmoria::TQuietView view;
  velmoria::TGame game(view, static_cast<std::uint32_t>(*seed));
  unsigned long printed = 0;
  while (printed < *count) {
    const velmoria::greedy::TGreedyClicks clicks = velmoria::greedy::GreedyClicks(game);
    if (clicks.Count == 0) break;
    for (int i = 0; i < clicks.Count && printed < *count; ++i, ++printed)
      std::printf("click %d %d left\n", clicks.Points[i].X, clicks.Points[i].Y);
    velmoria::greedy::GreedyStep(game);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror(argv[0]);
    return 1;
  }
  return 0;
}
