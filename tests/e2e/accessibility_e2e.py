#!/usr/bin/python3
"""Reads the running game's table over AT-SPI, as a screen reader does.

Checks the 18 places' names against the pictures and counts the replay driver printed for the
same seed, presses the deck through its accessible action, and waits for the name-change
events and the new names of the deck and the waste.
Usage: accessibility_e2e.py DEALT_DRAW DEALT_DECK CLICKED_DRAW CLICKED_DECK
(each DRAW the 18 picture indices, each DECK the deck's count). Prints the table's top row in
window pixels on success, for the caller to find the menu bar above it.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

RANKS = ["туз", "двойка", "тройка", "четвёрка", "пятёрка", "шестёрка", "семёрка",
         "восьмёрка", "девятка", "десятка", "валет", "дама", "король"]
SUITS = ["треф", "бубён", "червей", "пик"]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def card(picture):
    return RANKS[picture % 13] + " " + SUITS[picture // 13]


def cards_word(count):
    if count % 10 == 1 and count % 100 != 11:
        return "карта"
    if 2 <= count % 10 <= 4 and not 12 <= count % 100 <= 14:
        return "карты"
    return "карт"


def expected_names(pictures, deck_count):
    names = []
    for place in range(16):
        row = "Верхний ряд" if place < 8 else "Нижний ряд"
        names.append(f"{row}, {place % 8 + 1}-я стопка: {card(pictures[place])}")
    names.append("Склад пуст" if pictures[16] == 53 else "Склад: " + card(pictures[16]))
    names.append(f"Колода: {deck_count} {cards_word(deck_count)}")
    return names


def find(node, test, depth=0):
    if node is None or depth > 12:
        return None
    if test(node):
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), test, depth + 1)
        if found is not None:
            return found
    return None


def game_on_bus():
    """The game's application on the accessibility bus, or None while it is not there."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Velmoria":
            return app
    return None


def wait_for(what, check, seconds=15):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        result = check()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def main():
    dealt = [int(p) for p in sys.argv[1].split()]
    dealt_deck = int(sys.argv[2])
    clicked = [int(p) for p in sys.argv[3].split()]
    clicked_deck = int(sys.argv[4])
    Atspi.init()

    app = wait_for("the game on the accessibility bus", game_on_bus)
    table = wait_for("the table in the game's tree",
                     lambda: find(app, lambda n: n.get_name() == "Стол"))
    if table.get_child_count() != 18:
        fail(f"the table has {table.get_child_count()} places, not 18")

    renamed = set()

    def on_name_change(event):
        renamed.add(event.source.get_name())

    listener = Atspi.EventListener.new(on_name_change)
    listener.register("object:property-change:accessible-name")

    places = [table.get_child_at_index(i) for i in range(18)]
    names = [p.get_name() for p in places]
    want = expected_names(dealt, dealt_deck)
    for i, (name, expected) in enumerate(zip(names, want)):
        if name != expected:
            fail(f"place {i} is named «{name}», want «{expected}»")
    for i, place in enumerate(places):
        if place.get_role() != Atspi.Role.PUSH_BUTTON:
            fail(f"place {i} has the role {place.get_role_name()}")
    print("names at the start: " + " | ".join(names[15:]), file=sys.stderr)

    deck = places[17]
    if deck.get_n_actions() < 1:
        fail("the deck has no action")
    deck.do_action(0)

    want = expected_names(clicked, clicked_deck)
    wait_for(f"the deck's name-change event to «{want[17]}»", lambda: want[17] in renamed)
    wait_for(f"the waste's name-change event to «{want[16]}»", lambda: want[16] in renamed)
    for i in range(18):
        name = table.get_child_at_index(i).get_name()
        if name != want[i]:
            fail(f"after the press place {i} is named «{name}», want «{want[i]}»")
    print("names after pressing the deck: " + " | ".join(want[15:]), file=sys.stderr)

    extents = table.get_extents(Atspi.CoordType.WINDOW)
    print(extents.y)


if __name__ == "__main__":
    main()
