"""What the end-to-end scripts look for on the accessibility bus (AT-SPI): the first thing
`find` gives for an application of the program's name, waited for as the program starts."""
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_on_bus(program, find, seconds):
    """What `find(application)` first gives that is not empty, for an application called
    `program`, within `seconds`; None when nothing comes."""
    deadline = time.monotonic() + seconds
    desktop = Atspi.get_desktop(0)
    while True:
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            if application is None or application.get_name() != program:
                continue
            found = find(application)
            if found:
                return found
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)
