// A key event sent through GTK as the window system would send it, for the tests and the
// benchmark that drive the catalogue's windows without a person at the keyboard.
#pragma once

#include <gtk/gtk.h>

namespace catalogue::testing {

inline void sendKey(GtkWidget* window, GdkEventType type, guint keyval)
{
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(nullptr, keyval, &keys, &count) && count > 0)
        event->key.hardware_keycode = guint16(keys[0].keycode);
    g_free(keys);
    gtk_main_do_event(event);
    gdk_event_free(event);
}

} // namespace catalogue::testing
