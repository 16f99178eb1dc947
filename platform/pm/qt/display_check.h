// Whether the toolkit can show windows in this environment, asked before it starts: Qt ends the
// process when the display it chooses cannot be reached.
#pragma once

namespace pm {

enum class DisplayState {
    Usable,      // a display server answers, or QT_QPA_PLATFORM asks for a platform without one
    NoneNamed,   // neither DISPLAY nor WAYLAND_DISPLAY names a display
    Unreachable, // the display that is named does not answer
};

// The display the presenter would use: the X display of DISPLAY, else the Wayland display of
// WAYLAND_DISPLAY. QT_QPA_PLATFORM, when set, chooses: xcb and wayland are checked like that,
// any other platform (offscreen, vnc, ...) is taken as asked.
// Main thread. An X connection that answered is kept until ReleaseDisplayProbe.
DisplayState CheckDisplay();

// Closes the connection of CheckDisplay, once the toolkit is connected (or will not be).
void ReleaseDisplayProbe();

} // namespace pm
