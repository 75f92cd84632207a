// velmoria-winnable-window: the wait with --winnable through the window's own path, from the
// menu command to the painted table. Three windows dealt from the same seed take turns: one
// searches each deal as it is dealt, one finds the deals searched ahead while the game was
// played, and one deals without --winnable, the floor that the window's own work sets. Between
// commands each window is left alone for PLAY ms, the time a player spends on a game, with its
// message loop running. Prints the median, 90th and 99th percentile and the worst wait of each,
// over DEALS commands: new games and changes of the deal mode. Usage: velmoria-winnable-window
// [--deals N] [--seed S] [--play MS] [Qt options] Without -platform it runs on Qt's offscreen
// platform. Built into build/bench beside the other benchmarks.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "solver/winnable_ahead.h"
#include "solver/winnable_deals.h"
#include "ui/form1.h"

namespace velmoria {
namespace {

using TClock = std::chrono::steady_clock;
using TMs = std::chrono::duration<double, std::milli>;

// A player's commands in turn; each deals a game.
const std::function<void(TForm1&)> kCommands[] = {
    [](TForm1& form) { form.mnuNewGameClick(); }, [](TForm1& form) { form.mnuNewGameClick(); },
    [](TForm1& form) { form.mnuRaznoClick(); },   [](TForm1& form) { form.mnuNewGameClick(); },
    [](TForm1& form) { form.mnuStrogoClick(); },
};

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void Play(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Report(const char* name, const std::vector<double>& waits) {
  std::printf("%-22s median %6.2f ms, 90%% %6.2f ms, 99%% %6.2f ms, worst %6.2f ms\n", name,
              Percentile(waits, 0.5), Percentile(waits, 0.9), Percentile(waits, 0.99),
              Percentile(waits, 1.0));
}

}  // namespace
}  // namespace velmoria

int main(int argc, char** argv) {
  using namespace velmoria;
  bool platformGiven = false;
  for (int i = 1; i < argc; ++i) platformGiven |= std::strcmp(argv[i], "-platform") == 0;
  if (!platformGiven) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int deals = 200;
  std::uint32_t seed = 1;
  int playMs = 300;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == QLatin1String("--deals") && hasValue) {
      deals = args[++i].toInt();
    } else if (args[i] == QLatin1String("--seed") && hasValue) {
      seed = args[++i].toUInt();
    } else if (args[i] == QLatin1String("--play") && hasValue) {
      playMs = args[++i].toInt();
    } else {
      std::fprintf(stderr, "usage: velmoria-winnable-window [--deals N] [--seed S] [--play MS]\n");
      return 2;
    }
  }
  if (deals < 1 || playMs < 0) return 2;
  solver::TWinnableDeals inPlace;
  solver::TWinnableDealsAhead ahead(seed);
  TForm1 inPlaceForm(seed, &inPlace);
  TForm1 aheadForm(seed, &ahead);
  TForm1 plainForm(seed);
  inPlaceForm.show();
  aheadForm.show();
  plainForm.show();
  std::vector<double> inPlaceWaits, aheadWaits, plainWaits;
  int firstDiffering = -1;
  for (int deal = 0; deal < deals; ++deal) {
    const auto& command = kCommands[static_cast<std::size_t>(deal) % std::size(kCommands)];
    Play(playMs);
    // The game draws the table before it returns: the command's end is the painted table.
    auto start = TClock::now();
    command(inPlaceForm);
    inPlaceWaits.push_back(TMs(TClock::now() - start).count());
    start = TClock::now();
    command(aheadForm);
    aheadWaits.push_back(TMs(TClock::now() - start).count());
    start = TClock::now();
    command(plainForm);
    plainWaits.push_back(TMs(TClock::now() - start).count());
    // A search near the budget may end either side of it on a busy machine; from there on
    // the two games go their own ways.
    if (firstDiffering < 0 && inPlaceForm.Game->TablePictures() != aheadForm.Game->TablePictures())
      firstDiffering = deal;
  }
  std::printf("%d commands, %d ms of play before each, seed %u\n", deals, playMs, seed);
  Report("searched when dealt", inPlaceWaits);
  Report("searched ahead", aheadWaits);
  Report("without --winnable", plainWaits);
  std::printf("verdicts ready %d, searched in place %d\n", ahead.ReadyVerdicts(),
              ahead.VerdictsSearchedHere());
  if (firstDiffering >= 0)
    std::printf("the deals differ from command %d on: a verdict near the budget\n", firstDiffering);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("velmoria-winnable-window: cannot write the figures");
    return 1;
  }
  return 0;
}
