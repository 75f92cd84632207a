# Which folders the files of each folder may include, the lowest layer first; docs/layers.md
# draws the same order. A file is judged by the longest listed folder that holds it, an include
# by the longest listed folder its path starts with. A file in a folder with no row fails the
# check: a new folder takes its place here.
set(core_stack cards game script greedy solver)

set(layer_rows
  cards
  game
  script
  greedy
  solver
  resources
  resources/composer
  drawing
  cli
  toolkit
  ui
  tools/replay
  tools/stats
  tools/cards_export
  bench
  tests/core
  tests/cli
  tests/greedy
  tests/replay
  tests/solver
  tests/stats
  tests/pictures
  tests/ui
  tests/reliability
  tests/e2e
)

# The game: each layer sees only those below it.
set(may_include_cards cards)
set(may_include_game cards game)
set(may_include_script cards game script)
# The two players stand side by side over the game; neither sees the other.
set(may_include_greedy cards game greedy)
set(may_include_solver cards game script solver)

# The pictures: composed while building from cards' picture index, drawn with Qt.
set(may_include_resources cards resources)
set(may_include_resources/composer cards resources resources/composer)
set(may_include_drawing cards game resources drawing)

# What the programs' command lines share, just below them.
set(may_include_cli ${core_stack} cli)
# What the tools share: checked reads and writes, files written whole, a tool's main.
set(may_include_toolkit script cli toolkit)

# The programs: each sees the libraries and its own folder, never another program's.
set(may_include_ui ${core_stack} resources drawing cli ui)
set(may_include_tools/replay cards game script cli toolkit tools/replay)
set(may_include_tools/stats ${core_stack} cli toolkit tools/stats)
set(may_include_tools/cards_export cards resources drawing script cli toolkit tools/cards_export)
set(may_include_bench ${core_stack} cli bench)

# The tests: the libraries, the program they try, and their own helpers.
set(may_include_tests/core ${core_stack} tests/core)
set(may_include_tests/cli ${core_stack} cli bench)
set(may_include_tests/greedy ${core_stack})
set(may_include_tests/replay ${core_stack})
set(may_include_tests/solver ${core_stack} tests/solver)
set(may_include_tests/stats ${core_stack} cli toolkit tools/stats tests/stats)
set(may_include_tests/pictures cards resources resources/composer tests/pictures)
set(may_include_tests/ui ${core_stack} resources drawing cli ui tests/ui)
set(may_include_tests/reliability ${core_stack} resources drawing ui tests/ui tests/reliability)
set(may_include_tests/e2e cards game resources)
