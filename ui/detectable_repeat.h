#pragma once

namespace velmoria {

// Asks the X server, for the program's own connection, to send a held key's repeats as
// presses alone, with no release between them (XKB's detectable auto-repeat); the one release
// then comes when the key is let go. Without it each repeat is a release and a press, which
// only their equal time stamps tell from a quick second press: that needs the next event at
// hand when the release is looked at, which a busy machine does not give, and the server reads
// its clock once for each half, so even the stamps can differ by a millisecond. Does nothing
// off X11 (Wayland's repeats are the program's own, made by Qt and marked) or on a server
// without XKB.
void AskForDetectableRepeat();

}  // namespace velmoria
