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


def key(name, what, check):
    """Presses `name`, then waits for `what`: the menu has dealt with the key, and takes the
    next one."""
    subprocess.run(["xdotool", "key", name], check=True)
    wait_for(what, check)


def has_state(node, state):
    node.clear_cache()
    return node.get_state_set().contains(state)


def showing(node):
    return has_state(node, Atspi.StateType.SHOWING)


def focused(node):
    return has_state(node, Atspi.StateType.FOCUSED)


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
    undo_item = wait_for("«Отмена» on the menu bar", lambda: find(
        app, lambda n: n.get_role() == Atspi.Role.MENU_ITEM and n.get_name() == "Отмена"))
    deck = table.get_child_at_index(17)
    dealt = deck.get_name()

    key("F10", "«Игра» to take the keyboard", lambda: focused(game_item))
    key("Down", "«Игра» to open", lambda: showing(game_menu))
    key("Escape", "«Игра» to close", lambda: not showing(game_menu))
    key("Escape", "the menu bar to let the keyboard go", lambda: not focused(game_item))
    print("F10, Down opened «Игра»; Esc, Esc shut it", file=sys.stderr)
    key("space", "a card dealt", lambda: deck.clear_cache() or deck.get_name() != dealt)
    key("F10", "«Игра» to take the keyboard", lambda: focused(game_item))
    # «Настройки», greyed once a card is dealt, is passed over.
    key("Right", "«Отмена» to take the keyboard", lambda: focused(undo_item))
    subprocess.run(["xdotool", "key", "Down", "Return"], check=True)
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
