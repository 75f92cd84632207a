#!/usr/bin/python3
"""Presses a menu item of a running program through the accessibility bus (AT-SPI), the way a
screen reader's user would: a way to drive a window where no X server is there to send clicks
to, as under a Wayland compositor.

Usage: press_menu_item.py PROGRAM_NAME ITEM_NAME [SECONDS]
Waits up to SECONDS (default 20) for the program to appear on the bus; exit status 1 when it
does not or has no such item, 2 for a bad command line."""
import sys

from bus_search import Atspi, find_on_bus


def find_item(node, name, depth=0):
    """The first menu item called `name` in the tree under `node`."""
    if node is None or depth > 16:
        return None
    if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        found = find_item(node.get_child_at_index(i), name, depth + 1)
        if found is not None:
            return found
    return None


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: press_menu_item.py PROGRAM_NAME ITEM_NAME [SECONDS]", file=sys.stderr)
        return 2
    program, item_name = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) == 4 else 20
    item = find_on_bus(program, lambda application: find_item(application, item_name), seconds)
    if item is None:
        print(f"no program {program!r} with a menu item {item_name!r} on the bus",
              file=sys.stderr)
        return 1
    if item.get_n_actions() < 1:
        print(f"the item {item_name!r} has no action", file=sys.stderr)
        return 1
    if not item.do_action(0):
        print(f"the item {item_name!r} did not take its action", file=sys.stderr)
        return 1
    return 0

if __name__ == "__main__":
    sys.exit(main())
