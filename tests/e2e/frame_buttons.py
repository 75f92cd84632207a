#!/usr/bin/python3
"""Prints the names of the push buttons in the part called PART_NAME of a running program, as
the accessibility bus (AT-SPI) shows them to a screen reader, one a line: the buttons of a
window's own title bar, say. With --press NAME it presses the button called NAME there instead.
Of several parts of that name (a window's and its box's), the last one made is taken.

Usage: frame_buttons.py PROGRAM_NAME PART_NAME [--press NAME] [SECONDS]
Waits up to SECONDS (default 20) for the part to appear on the bus; exit status 1 when it does
not or has no such button to press, 2 for a bad command line."""
import sys

from bus_search import Atspi, find_on_bus


def find_parts(node, name, depth=0):
    """The nodes called `name` in the tree under `node`, in the tree's order."""
    if node is None or depth > 16:
        return []
    found = [node] if node.get_name() == name else []
    for i in range(node.get_child_count()):
        found += find_parts(node.get_child_at_index(i), name, depth + 1)
    return found


def buttons(node):
    """The push buttons among the children of `node`, in their order."""
    children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    return [c for c in children if c is not None and c.get_role() == Atspi.Role.PUSH_BUTTON]


def main():
    args = sys.argv[1:]
    press = None
    if "--press" in args:
        at = args.index("--press")
        if at + 1 >= len(args):
            print("--press needs a button's name", file=sys.stderr)
            return 2
        press = args[at + 1]
        del args[at : at + 2]
    if len(args) not in (2, 3):
        print("usage: frame_buttons.py PROGRAM_NAME PART_NAME [--press NAME] [SECONDS]",
              file=sys.stderr)
        return 2
    program, part_name = args[0], args[1]
    seconds = float(args[2]) if len(args) == 3 else 20
    parts = find_on_bus(program, lambda application: find_parts(application, part_name), seconds)
    if parts is None:
        print(f"no program {program!r} with a part {part_name!r} on the bus", file=sys.stderr)
        return 1
    if press is None:
        for button in buttons(parts[-1]):
            print(button.get_name())
        return 0
    for button in buttons(parts[-1]):
        if button.get_name() == press:
            return 0 if button.do_action(0) else 1
    print(f"no button {press!r} in {part_name!r}", file=sys.stderr)
    return 1

if __name__ == "__main__":
    sys.exit(main())
