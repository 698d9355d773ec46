// Whether the programs have a screen for their windows, asked before Qt starts: Qt without one
// aborts with a notice about reinstalling the application, which tells a person nothing.
#pragma once

#include <string>

namespace platform {

// Empty when Qt will find a display, or when Qt is told to use a platform of its own choosing
// (offscreen, Wayland...), which it then checks itself. Otherwise the one French line that says
// there is none, naming `program`. `argc` and `argv` are main's, for Qt's "-platform" option.
std::string missingDisplayMessage(const char* program, int argc, char** argv);

// The check at the start of main: false after writing the line on standard error, and the program
// then ends with exit code 1.
bool requireDisplay(const char* program, int argc, char** argv);

// Also before Qt starts: on X11, window pictures go to the server over the connection instead of
// through shared memory. Qt's shared-memory path waits for the server each time a repaint overlaps
// the part it sent last (a progress number counting up, a game's animated cells), one round trip
// per repaint; the programs' windows are small, and sending the parts that changed costs less.
void sendWindowImagesOverTheConnection();

} // namespace platform
