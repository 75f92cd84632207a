// Writes a random script for velmoria-replay: the soak's events, played on the way so that the
// automatic player's moves fit the game, without the exit so that the whole script is played.
// Used to make the long replay that valgrind checks and the fuzz corpus's longer seeds.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string_view>

#include "script/replay_run.h"
#include "tests/reliability/checked_play.h"
#include "tests/reliability/event_source.h"

namespace {

bool ReadNumber(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 0;
  std::uint64_t length = 0;
  bool greedy = false;
  bool ok = true;
  for (int i = 1; i < argc && ok; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--greedy") {
      greedy = true;
    } else if (argument == "--seed" && i + 1 < argc) {
      ok = ReadNumber(argv[++i], seed) && seed <= UINT32_MAX;
    } else if (argument == "--commands" && i + 1 < argc) {
      ok = ReadNumber(argv[++i], length);
    } else {
      ok = false;
    }
  }
  if (!ok || length == 0) {
    std::cerr << "usage: velmoria_random_script --seed N --commands COUNT [--greedy]\n";
    return 2;
  }

  using namespace velmoria;
  reliability::TSoakView view;
  const auto game = std::make_unique<TGame>(view, static_cast<std::uint32_t>(seed));
  reliability::TEventSource events(seed);
  reliability::TCommands next;
  std::cout << "# seed " << seed << "\n";
  for (std::uint64_t written = 0; written < length;) {
    next.clear();
    if (greedy) {
      next = reliability::GreedyCommands(*game);
    } else {
      events.Next(*game, next);
    }
    for (const replay::TCommand& command : next) {
      if (command.Kind == replay::TCommandKind::MenuExit || written == length) continue;
      replay::Apply(*game, command);
      std::cout << replay::FormatCommand(command) << "\n";
      ++written;
    }
  }
  return 0;
}
