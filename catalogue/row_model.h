// The rows a catalogue list shows, as a GTK tree model made once and never changed: every
// reload hands its list a new one. Columns: the row's texts, then the id of its entry.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <string>
#include <vector>

namespace catalogue {

struct ListRow {
    std::array<std::string, 2> texts; // the first `textColumns` are shown
    int id = 0;
};

// A new model holding `rows`, with `textColumns` (1 or 2) text columns; the caller owns the
// reference it returns.
GtkTreeModel* newRowModel(int textColumns, std::vector<ListRow> rows);

} // namespace catalogue
