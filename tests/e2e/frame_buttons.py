#!/usr/bin/python3
"""Prints the names of the push buttons in the part called PART_NAME of a running program, as
the accessibility bus (AT-SPI) shows them to a screen reader, one a line: the buttons of a
window's own title bar, say.

Usage: frame_buttons.py PROGRAM_NAME PART_NAME [SECONDS]
Waits up to SECONDS (default 20) for the part to appear on the bus; exit status 1 when it
does not, 2 for a bad command line."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_part(node, name, depth=0):
    """The first node called `name` in the tree under `node`."""
    if node is None or depth > 16:
        return None
    if node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        found = find_part(node.get_child_at_index(i), name, depth + 1)
        if found is not None:
            return found
    return None


def button_names(node):
    """The names of the push buttons among the children of `node`, in their order."""
    children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    return [c.get_name() for c in children if c is not None and c.get_role() == Atspi.Role.PUSH_BUTTON]


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: frame_buttons.py PROGRAM_NAME PART_NAME [SECONDS]", file=sys.stderr)
        return 2
    program, part_name = sys.argv[1], sys.argv[2]
    deadline = time.monotonic() + (float(sys.argv[3]) if len(sys.argv) == 4 else 20)
    desktop = Atspi.get_desktop(0)
    while True:
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            if application is None or application.get_name() != program:
                continue
            part = find_part(application, part_name)
            if part is not None:
                for name in button_names(part):
                    print(name)
                return 0
        if time.monotonic() > deadline:
            print(f"no program {program!r} with a part {part_name!r} on the bus", file=sys.stderr)
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
