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
import time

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


def open_help_item(window, item, app):
    """Item `item` of «Справка», the fourth menu of the bar, some 225 pixels from its left.
    A slow machine may open the menu after the keys have gone by: then it is tried again."""
    for _ in range(3):
        subprocess.run(["xdotool", "mousemove", "--window", window, "225", "10", "click", "1"],
                       check=True)
        time.sleep(0.5)
        subprocess.run(["xdotool", "key"] + ["Down"] * item + ["Return"], check=True)
        end = time.monotonic() + 3
        while time.monotonic() < end:
            if open_boxes(app):
                return
            time.sleep(0.1)
        subprocess.run(["xdotool", "key", "Escape", "Escape"], check=True)
    fail(f"item {item} of «Справка» did not open")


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

    def settled_names():
        """The places' names once the changes of the click that opened a box have all come in:
        on a busy machine they may reach the bus after the box."""
        names = None
        end = time.monotonic() + 10
        while time.monotonic() < end:
            wait_for("the accessibility bus", lambda: True)
            now = [p.get_name() for p in places]
            if now == names:
                return now
            names = now
            time.sleep(0.3)
        return names

    def try_presses_in_box(kind):
        box = wait_for(f"{kind} to open", lambda: (open_boxes(app) or [None])[0])
        before = settled_names()
        # The waste, then the first top-row pile (which would lay the waste's card), the deck
        # and a new game.
        for node in (places[16], places[0], places[17], new_game):
            press(node)
        time.sleep(1)
        after = settled_names()
        if after != before:
            fail(f"presses behind {kind} played: {before[15:]} became {after[15:]}")
        if len(open_boxes(app)) != 1:
            fail(f"{len(open_boxes(app))} boxes open behind {kind}")
        ok = find(box, lambda n: n.get_role() == Atspi.Role.PUSH_BUTTON)
        if ok is None:
            fail(f"{kind} has no button")
        press(ok)
        wait_for(f"{kind} to close", lambda: not open_boxes(app))
        print(f"{kind}: four presses behind it did nothing", file=sys.stderr)

    for item, kind in ((1, "«Правила»"), (2, "«Об авторе»")):
        open_help_item(window, item, app)
        try_presses_in_box(kind)
    for _ in range(note_at):
        press(places[17])
    try_presses_in_box("the note before the second pass")
    for _ in range(verdict_at - note_at):
        press(places[17])
    try_presses_in_box("the verdict")

    wait_for("the names of the replay", lambda: [p.get_name() for p in places] == final)


if __name__ == "__main__":
    main()
