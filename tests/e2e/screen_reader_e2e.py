#!/usr/bin/python3
"""What a screen reader is told of the running game (seed 1), over AT-SPI:

- the menu items greyed on screen read as disabled, the others as enabled, at the start, after
  a card is dealt and while a help box is open;
- a press on «Правила» or «Об авторе» returns while its box is still open, and a press behind
  the box opens no second one;
- the waste's place reads as selected, described «карта взята», while its card is picked up,
  and the change of the description is told.
"""
import sys

from accessibility_e2e import fail, find, game_on_bus, wait_for
from modal_accessibility_e2e import open_boxes, press
from gi.repository import Atspi, GLib  # noqa: E402 - after the version is chosen

MENU_ITEMS = ["Игра", "Новая игра", "Выход", "Настройки", "Раздача", "Строго", "Вразнобой",
              "Отмена", "Справка", "Правила", "Об авторе"]
# What is greyed on screen: nothing but "Отмена" before the first card; after it, "Настройки"
# and so everything that opens from it, and no longer "Отмена".
GREYED_AT_START = {"Отмена"}
GREYED_AFTER_A_CARD = {"Настройки", "Раздача", "Строго", "Вразнобой"}
PICKED_UP = "карта взята"
# Far more than a press takes on a loaded machine; a press kept waiting by a box fails at this.
PRESS_REPLY_MS = 10000


def boxes(app):
    """The boxes open now; None while one is going away and the bus cannot say."""
    try:
        return open_boxes(app)
    except GLib.Error:
        return None


def menu_items(app):
    items = {}

    def walk(node, depth=0):
        if node is None or depth > 12:
            return
        if node.get_role() in (Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM):
            items.setdefault(node.get_name(), node)
        for i in range(node.get_child_count()):
            walk(node.get_child_at_index(i), depth + 1)

    walk(app)
    missing = [name for name in MENU_ITEMS if name not in items]
    if missing:
        fail(f"no menu items {missing} on the bus")
    return items


def greyed(node):
    states = node.get_state_set()
    enabled = states.contains(Atspi.StateType.ENABLED)
    sensitive = states.contains(Atspi.StateType.SENSITIVE)
    if enabled != sensitive:
        fail(f"«{node.get_name()}» is enabled {enabled} but sensitive {sensitive}")
    return not enabled


def expect_greyed(items, want, when):
    got = wait_for(f"the menu's states {when}",
                   lambda: (lambda now: now if now == want else None)(
                       {name for name in MENU_ITEMS if greyed(items[name])}), seconds=10)
    print(f"greyed {when}: {sorted(got)}", file=sys.stderr)


def selected(node):
    return node.get_state_set().contains(Atspi.StateType.SELECTED)


def main():
    Atspi.init()
    Atspi.set_timeout(PRESS_REPLY_MS, -1)
    app = wait_for("the game on the accessibility bus", game_on_bus)
    table = wait_for("the table", lambda: find(app, lambda n: n.get_name() == "Стол"))
    waste, deck, first_pile = (table.get_child_at_index(i) for i in (16, 17, 0))
    items = menu_items(app)

    told = []

    def on_description(event):
        if event.source.get_name().startswith("Склад"):
            told.append(event.source.get_description())

    listener = Atspi.EventListener.new(on_description)
    listener.register("object:property-change:accessible-description")

    expect_greyed(items, GREYED_AT_START, "at the start")
    if not waste.get_state_set().contains(Atspi.StateType.SELECTABLE):
        fail("the waste cannot be selected")
    if selected(waste) or waste.get_description():
        fail("the waste reads as picked up before a press")

    name = waste.get_name()
    press(waste)
    wait_for("the pick-up to be told", lambda: told == [PICKED_UP])
    if not selected(waste) or waste.get_name() != name:
        fail(f"after the pick-up the waste is «{waste.get_name()}», selected {selected(waste)}")
    # The nine of spades fits no pile yet: it stays picked up.
    press(first_pile)
    press(deck)
    wait_for("the end of the pick-up to be told", lambda: told == [PICKED_UP, ""])
    if selected(waste):
        fail("the waste still reads as picked up after a card is dealt")
    print(f"pick-up told: {told}", file=sys.stderr)

    expect_greyed(items, GREYED_AFTER_A_CARD, "after a card")
    for name, other in (("Правила", "Об авторе"), ("Об авторе", "Правила")):
        try:
            press(items[name])
        except Exception as error:  # noqa: BLE001 - the D-Bus error names what went wrong
            fail(f"the press on «{name}» did not return: {error}")
        box = wait_for(f"the box of «{name}»", lambda: (open_boxes(app) or [None])[0])
        expect_greyed(items, GREYED_AFTER_A_CARD, f"while the box of «{name}» is open")
        press(items[other])
        press(items["Новая игра"])
        if len(open_boxes(app)) != 1:
            fail(f"{len(open_boxes(app))} boxes open after presses behind «{name}»")
        press(find(box, lambda n: n.get_role() == Atspi.Role.PUSH_BUTTON))
        wait_for(f"the box of «{name}» to close", lambda: boxes(app) == [])
        print(f"«{name}»: the press returned with its box open", file=sys.stderr)
    expect_greyed(items, GREYED_AFTER_A_CARD, "once the boxes are closed")


if __name__ == "__main__":
    main()
