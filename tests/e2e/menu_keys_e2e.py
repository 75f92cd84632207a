#!/usr/bin/python3
"""The menus by keyboard in the running game, watched over AT-SPI. F10 and Down open «Игра»,
which must be seen open; Esc twice shuts it and gives the keys back to the table, where Space
deals a card. Then F10 stands on «Игра», Right goes past «Настройки», greyed once play has
begun, to «Отмена»; Down changes nothing there, and Enter chooses it. The table's names must
then be those the replay driver gives for the same play: DRAW DECK.
Usage: menu_keys_e2e.py DRAW DECK
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from accessibility_e2e import expected_names, fail, find, game_on_bus, wait_for  # noqa: E402


def keys(*names):
    """Each key once the one before has been dealt with: a menu takes the keyboard only a
    moment after it shows."""
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.5)


def showing(node):
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def main():
    want = expected_names([int(p) for p in sys.argv[1].split()], int(sys.argv[2]))
    Atspi.init()

    app = wait_for("the game on the accessibility bus", game_on_bus)
    table = wait_for("the table", lambda: find(app, lambda n: n.get_name() == "Стол"))
    game_item = wait_for("«Игра» on the menu bar", lambda: find(
        app, lambda n: n.get_role() == Atspi.Role.MENU_ITEM and n.get_name() == "Игра"))
    # The menu itself, which shows while it is open.
    game_menu = game_item.get_child_at_index(0)
    if game_menu is None or game_menu.get_role() != Atspi.Role.POPUP_MENU:
        fail("«Игра» has no menu")
    deck = table.get_child_at_index(17)
    dealt = deck.get_name()

    keys("F10", "Down")
    wait_for("«Игра» to open", lambda: showing(game_menu))
    keys("Escape", "Escape")
    wait_for("«Игра» to close", lambda: not showing(game_menu))
    print("F10, Down opened «Игра»; Esc, Esc shut it", file=sys.stderr)
    keys("space")
    wait_for("a card dealt", lambda: deck.clear_cache() or deck.get_name() != dealt)
    keys("F10", "Right", "Down", "Return")
    def names():
        places = [table.get_child_at_index(i) for i in range(18)]
        for place in places:
            place.clear_cache()
        return [place.get_name() for place in places]

    end = time.monotonic() + 15
    while names() != want:
        if time.monotonic() > end:
            fail(f"the table reads {names()[15:]}, the replay {want[15:]}")
        time.sleep(0.1)
    print("Right, Down, Enter chose «Отмена»: " + deck.get_name(), file=sys.stderr)


if __name__ == "__main__":
    main()
