// The display check: Qt's own choice of platform, and for X11 a connection tried and dropped.
#include "display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef __linux__
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

// The value of Qt's command-line option `name` ("-name VALUE" or "--name VALUE"), or null.
const char* option(int argc, char** argv, std::string_view name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, 2) == "--")
            arg.remove_prefix(1);
        if (arg.size() == name.size() + 1 && arg[0] == '-' && arg.substr(1) == name)
            return argv[i + 1];
    }
    return nullptr;
}

} // namespace

std::string missingDisplayMessage(const char* program, int argc, char** argv)
{
#ifdef __linux__
    // As Qt chooses: its "-platform" option first, then QT_QPA_PLATFORM.
    const char* asked = option(argc, argv, "platform");
    if (!asked)
        asked = std::getenv("QT_QPA_PLATFORM");
    const std::string_view platform = asked ? asked : "";
    // "xcb" or "xcb:options" is X11; anything else, lists included, is Qt's to check.
    if (!platform.empty() && platform.substr(0, platform.find(':')) != "xcb")
        return {};
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (platform.empty() && wayland && *wayland)
        return {};
    // X11's "-display" option wins over DISPLAY, as in Qt.
    const char* display = option(argc, argv, "display");
    if (!display)
        display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::string(program) + " : aucun écran pour afficher les fenêtres (la variable DISPLAY n'est pas définie).";
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reached)
        return std::string(program) + " : impossible d'ouvrir l'écran « " + display + " » pour afficher les fenêtres.";
#else
    (void)program;
    (void)argc;
    (void)argv;
#endif
    return {};
}

void sendWindowImagesOverTheConnection()
{
#ifdef __linux__
    // Qt only asks whether the variable is set; a value already there is the user's and stays.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
#endif
}

bool requireDisplay(const char* program, int argc, char** argv)
{
    const std::string message = missingDisplayMessage(program, argc, argv);
    if (message.empty())
        return true;
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

} // namespace platform
