#!/usr/bin/python3
"""Presses the running game's places and «Новая игра» over AT-SPI while each kind of message box
is open: none of them may play, and no second box may open on top.

Seed 1 dealt with the deck alone gives the note before the second pass at the NOTE_AT-th card
and the verdict at the VERDICT_AT-th. The help boxes are opened by mouse and keys on the game's
X window WINDOW. Once every box has been answered, the names
must be those the replay driver gives for VERDICT_AT clicks on the deck: FINAL_DRAW FINAL_DECK.
Usage: modal_accessibility_e2e.py WINDOW NOTE_AT VERDICT_AT FINAL_DRAW FINAL_DECK
"""
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from accessibility_e2e import expected_names, fail, find, game_on_bus, wait_for  # noqa: E402


def is_box(node):
    return node.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG)


def open_boxes(app):
    boxes = []
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and is_box(child):
            boxes.append(child)
    return boxes


def press(node):
    if not node.do_action(0):
        fail(f"«{node.get_name()}» took no press")


def showing(node):
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def open_help_item(window, item, app, help_menu):
    """Item `item` of «Справка», the fourth menu of the bar, some 225 pixels from its left, by
    keys once the menu shows."""
    subprocess.run(["xdotool", "mousemove", "--window", window, "225", "10", "click", "1"],
                   check=True)
    wait_for("«Справка» to open", lambda: showing(help_menu))
    subprocess.run(["xdotool", "key"] + ["Down"] * item + ["Return"], check=True)
    wait_for(f"item {item} of «Справка» to open a box", lambda: open_boxes(app))


def main():
    window = sys.argv[1]
    note_at, verdict_at = int(sys.argv[2]), int(sys.argv[3])
    final = expected_names([int(p) for p in sys.argv[4].split()], int(sys.argv[5]))
    Atspi.init()

    app = wait_for("the game on the accessibility bus", game_on_bus)
    table = wait_for("the table", lambda: find(app, lambda n: n.get_name() == "Стол"))
    places = [table.get_child_at_index(i) for i in range(18)]
    new_game = find(app, lambda n: n.get_role() == Atspi.Role.MENU_ITEM
                    and n.get_name() == "Новая игра")
    if new_game is None:
        fail("no «Новая игра» on the bus")

    help_item = find(app, lambda n: n.get_role() == Atspi.Role.MENU_ITEM
                     and n.get_name() == "Справка")
    help_menu = help_item.get_child_at_index(0) if help_item is not None else None
    if help_menu is None:
        fail("«Справка» has no menu on the bus")

    def names_now():
        """The places' names as the program gives them now, not as the bus last told them."""
        for place in places:
            place.clear_cache()
        return [place.get_name() for place in places]

    def try_presses_in_box(kind, answer_changes_table):
        """Presses the table and «Новая игра» behind the box, then its OK. The program clicks
        for a press once the press's request is answered, so the OK, pressed after them, comes
        after those clicks; a nested box would keep a box open. A box answered in the middle of
        a turn lets the turn go on: what the presses did then shows in the final table."""
        box = wait_for(f"{kind} to open", lambda: (open_boxes(app) or [None])[0])
        before = names_now()
        # The waste, then the first top-row pile (which would lay the waste's card), the deck
        # and a new game.
        for node in (places[16], places[0], places[17], new_game):
            press(node)
        ok = find(box, lambda n: n.get_role() == Atspi.Role.PUSH_BUTTON)
        if ok is None:
            fail(f"{kind} has no button")
        press(ok)
        wait_for(f"{kind} to close, with no box behind it", lambda: not open_boxes(app))
        after = names_now()
        if not answer_changes_table and after != before:
            fail(f"presses behind {kind} played: {before[15:]} became {after[15:]}")
        print(f"{kind}: four presses behind it did nothing", file=sys.stderr)

    for item, kind in ((1, "«Правила»"), (2, "«Об авторе»")):
        open_help_item(window, item, app, help_menu)
        try_presses_in_box(kind, False)
    for _ in range(note_at):
        press(places[17])
    try_presses_in_box("the note before the second pass", True)
    for _ in range(verdict_at - note_at):
        press(places[17])
    try_presses_in_box("the verdict", True)

    wait_for("the names of the replay", lambda: [p.get_name() for p in places] == final)


if __name__ == "__main__":
    main()
