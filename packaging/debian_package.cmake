# `make package`: one .deb with everything `cmake --install` puts under /usr. Its library
# dependencies come from dpkg-shlibdeps; the Qt platform plugins are only a recommendation of
# Qt's own packages, but without them the window cannot open, so the game asks for them itself,
# the Wayland one too, so that the game runs natively under a Wayland compositor.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmoria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmoria team")
set(CPACK_PACKAGE_CONTACT "Velmoria team <velmoria@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-deck patience where the kings and queens end up dancing")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velmoria is a patience for one player with two full decks of 52 cards. All
eight fives and all eight sixes are laid out face up in two rows; the other
cards are dealt one at a time onto a waste, whose top card goes onto a row
pile of its suit: the top row is built down from the five to the ace and then
the king, the bottom row up from the six to the queen. The waste is turned
over once for a second pass. The interface is Russian.

The package also holds three command-line tools: velmoria-replay, which
plays a script of clicks on a game without a window and prints what the
window is told; velmoria-stats, which plays many deals automatically and
reports how often they come out; and velmoria-cards, which writes the card
pictures and the icon as PNG files.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
