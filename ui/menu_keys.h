#pragma once

class QMenuBar;

namespace velmoria {

// The menus by keyboard, with no shortcut and no accelerator mark. Qt's menu bar takes Alt
// pressed and released alone to the bar, and the item the keyboard stands on is marked here as
// an open menu's is (some styles mark nothing otherwise, and the bar looks untouched). F10, the
// menu key of GTK and GNOME desktops, does the same. From there the arrows, Enter and Esc work
// as in any Qt menu bar. `bar` must stand in its window already.
void InstallMenuKeys(QMenuBar& bar);

}  // namespace velmoria
