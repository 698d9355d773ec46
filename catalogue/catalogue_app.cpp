// The catalogue's windows on GTK 2.
#include "catalogue_app.h"

#include "library_file.h"
#include "row_model.h"
#include "texts.h"

#include <gdk/gdkkeysyms.h>

#include <unistd.h>

namespace catalogue {

namespace {

// Builds the main menu window and three fixed-layout windows for books, authors and publishers,
// and connects them to library_. User actions arrive in static GTK callbacks, whose data pointer
// is the app or a small object naming the window, list or drop target concerned; these hand over
// to member functions that call the library and refill lists with new models. Row ids sit in a
// model column after the visible texts, and selection, renaming and dragging work from them. The
// three windows must be built before a reload, and their widgets are destroyed before the objects
// their handlers point to.
struct Column {
    const char* title;
    int width;
};

std::string currentFolder()
{
    gchar* folder = g_get_current_dir();
    std::string out = folder;
    g_free(folder);
    return out;
}

// The returned struct only borrows its pointers: the container holds the scrolled window, which
// holds the view, which holds the model. None of them may be used once the window is destroyed.
ListView makeList(GtkWidget* fixed, int x, int y, int width, int height, std::initializer_list<Column> columns)
{
    ListView list;
    list.textColumns = int(columns.size());
    list.model = newRowModel(list.textColumns, {});
    list.view = GTK_TREE_VIEW(gtk_tree_view_new_with_model(list.model));
    g_object_unref(list.model); // the view owns it now
    int index = 0;
    for (const Column& c : columns) {
        GtkCellRenderer* text = gtk_cell_renderer_text_new();
        // The position of a view column is also its model column. With "Nom" and "Prénom" the
        // texts are model columns 0 and 1, and the id is in column 2, which no view column shows.
        GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(c.title, text, "text", index++, nullptr);
        // Fixed-height mode, switched on below, requires fixed sizing on every column.
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(column, c.width);
        gtk_tree_view_append_column(list.view, column);
    }
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(list.view), GTK_SELECTION_SINGLE);
    // Every row is one line of text: measuring the first one is enough for all.
    gtk_tree_view_set_fixed_height_mode(list.view, TRUE);
    list.scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(list.scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(list.scroll), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(list.scroll), GTK_WIDGET(list.view));
    gtk_widget_set_size_request(list.scroll, width, height);
    gtk_fixed_put(GTK_FIXED(fixed), list.scroll, x, y);
    return list;
}

// The list shows these rows from now on, in a model of their own; the view lets go of the old one.
void show(ListView& list, std::vector<ListRow> rows)
{
    // A new model comes without a selection, so selectedId gives 0 until a row is chosen again.
    // After gtk_tree_view_set_model both we and the view hold a reference; giving ours up leaves
    // list.model borrowed, as makeList left it.
    list.model = newRowModel(list.textColumns, std::move(rows));
    gtk_tree_view_set_model(list.view, list.model);
    g_object_unref(list.model);
}

void clear(ListView& list)
{
    // Before the window is built the view is null and there is nothing to empty; show itself makes
    // no such test.
    if (list.view)
        show(list, {});
}

// Takes the books by value so that the titles can be moved into the rows instead of copied.
std::vector<ListRow> bookRows(std::vector<BookRow> books)
{
    std::vector<ListRow> rows;
    rows.reserve(books.size());
    for (BookRow& b : books)
        rows.push_back({{std::move(b.title)}, b.id});
    return rows;
}

GtkWidget* makeBox(GtkWidget* fixed, int x, int y)
{
    GtkWidget* entry = gtk_entry_new();
    gtk_widget_set_size_request(entry, 350, 20);
    gtk_fixed_put(GTK_FIXED(fixed), entry, x, y);
    return entry;
}

std::string textOf(GtkWidget* entry) { return gtk_entry_get_text(GTK_ENTRY(entry)); }

// Grid lines in the book list's own light grey, drawn over what the view painted: GTK 2 draws
// its grid lines in the theme's black.
gboolean drawGrid(GtkWidget* widget, GdkEventExpose* event, gpointer)
{
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    GdkWindow* bin = gtk_tree_view_get_bin_window(view);
    // The view also gets expose events for windows other than the one its rows are drawn in, such
    // as the headers; the coordinates below are those of the bin window only.
    if (event->window != bin)
        return FALSE;
    cairo_t* cr = gdk_cairo_create(bin);
    cairo_set_source_rgb(cr, 228 / 255.0, 228 / 255.0, 228 / 255.0);
    cairo_set_line_width(cr, 1);
    gint width = 0, height = 0;
    gdk_drawable_get_size(bin, &width, &height);
    GtkTreeViewColumn* column = gtk_tree_view_get_column(view, 0);
    GtkTreePath* first = nullptr;
    GtkTreePath* last = nullptr;
    // The range is unset when no row is visible, and then only the vertical line is drawn. When it
    // is set, both paths belong to us and are freed below.
    if (column && gtk_tree_view_get_visible_range(view, &first, &last)) {
        for (GtkTreePath* path = gtk_tree_path_copy(first);; gtk_tree_path_next(path)) {
            GdkRectangle cell;
            gtk_tree_view_get_background_area(view, path, column, &cell);
            // The half pixel puts a line of width 1 exactly on one pixel row. A cell at y 40 with
            // height 20 gives 59.5, which fills row 59, the last of the cell; a whole number would
            // smear the line over two rows.
            cairo_move_to(cr, 0, cell.y + cell.height - 0.5);
            cairo_line_to(cr, width, cell.y + cell.height - 0.5);
            // Compared before the path moves on, so the last visible row gets its line too and the
            // path never goes past it.
            const bool done = gtk_tree_path_compare(path, last) >= 0;
            if (done) {
                gtk_tree_path_free(path);
                break;
            }
        }
        gtk_tree_path_free(first);
        gtk_tree_path_free(last);
    }
    if (column) {
        // Only the right edge of column 0 is drawn, which is enough for a list with a single
        // column. At width 395 the line lies at 394.5, on the column's last pixel.
        const int right = gtk_tree_view_column_get_width(column);
        cairo_move_to(cr, right - 0.5, 0);
        cairo_line_to(cr, right - 0.5, height);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return FALSE;
}

// A maximise button but no minimise button.
void mainWindowButtons(GtkWidget* w, gpointer)
{
    // In both GDK sets the ALL bit inverts the meaning: the other bits listed with it are the ones
    // taken away. GDK_FUNC_ALL | GDK_FUNC_MINIMIZE therefore means everything except minimising.
    // The calls need the GdkWindow, which is why this runs on "realize".
    gdk_window_set_functions(gtk_widget_get_window(w), GdkWMFunction(GDK_FUNC_ALL | GDK_FUNC_MINIMIZE));
    gdk_window_set_decorations(gtk_widget_get_window(w), GdkWMDecoration(GDK_DECOR_ALL | GDK_DECOR_MINIMIZE));
}

// A close button only.
void catalogueWindowButtons(GtkWidget* w, gpointer)
{
    gdk_window_set_functions(gtk_widget_get_window(w), GdkWMFunction(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    gdk_window_set_decorations(gtk_widget_get_window(w),
                               GdkWMDecoration(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
}

// The book list's own colours: a light grey ground and lighter grid lines.
void paintBookList(GtkTreeView* view)
{
    // GdkColor channels have 16 bits; multiplying by 257 stretches an 8-bit value over the full
    // range, as 255 × 257 = 65535. The grey 248 becomes 63736.
    GdkColor ground{0, 248 * 257, 248 * 257, 248 * 257};
    gtk_widget_modify_base(GTK_WIDGET(view), GTK_STATE_NORMAL, &ground);
    // Connected after the view's own handler, since the lines would otherwise be painted over by
    // the rows.
    g_signal_connect_after(view, "expose-event", G_CALLBACK(drawGrid), nullptr);
}

// The caller owns the returned list and must unref it.
GtkTargetList* textTargets()
{
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(targets, 0);
    return targets;
}

} // namespace

// The error handler captures this, so the app must stay at its address while library_ can report.
// Construction makes only the main window; the other three come with the New and Open commands.
CatalogueApp::CatalogueApp(Prompts& prompts)
    : prompts_(prompts), library_([this](const std::string& message) { prompts_.showError(message); }),
      quit_(gtk_main_quit)
{
    // Read once at start-up; without it the trash areas are empty frames that work the same.
    trashPicture_ = gdk_pixbuf_new_from_file(texts::trashPicture, nullptr);
    createMainWindow();
}

// Widgets go first, because their handlers reach into this object and its library. The picture can
// be released after them, as this reference is the app's own, and the library is closed last.
CatalogueApp::~CatalogueApp()
{
    destroyCatalogueWindows();
    if (main_)
        gtk_widget_destroy(main_);
    if (trashPicture_)
        g_object_unref(trashPicture_);
    library_.close();
}

void CatalogueApp::createMainWindow()
{
    main_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(main_), texts::mainTitle);
    gtk_window_set_default_size(GTK_WINDOW(main_), 400, 300);
    gtk_window_set_position(GTK_WINDOW(main_), GTK_WIN_POS_CENTER);
    g_signal_connect(main_, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(main_, "realize", G_CALLBACK(mainWindowButtons), nullptr);

    GtkWidget* layout = gtk_vbox_new(FALSE, 0);
    GtkWidget* bar = gtk_menu_bar_new();
    GtkWidget* menu = gtk_menu_new();
    GtkWidget* file = gtk_menu_item_new_with_label(texts::fileMenu);
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(file), menu);
    // Entries appear in the order of the calls, which puts the separator just before the Quit
    // entry.
    auto item = [&](const char* label, GCallback handler) {
        GtkWidget* i = gtk_menu_item_new_with_label(label);
        g_signal_connect(i, "activate", handler, this);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), i);
    };
    item(texts::newItem, G_CALLBACK(onMenuNew));
    item(texts::openItem, G_CALLBACK(onMenuOpen));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    item(texts::quitItem, G_CALLBACK(onMenuQuit));
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), file);
    gtk_box_pack_start(GTK_BOX(layout), bar, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(main_), layout);
    gtk_widget_show_all(main_);
}

// Returns the window and hands its empty layout container back through `fixed`, for the caller to
// fill. Nothing is shown yet; buildCatalogueWindows does that once all three windows are complete.
GtkWidget* CatalogueApp::newCatalogueWindow(const char* title, int x, int y, WindowKind kind, GtkWidget** fixed)
{
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w), title);
    gtk_window_set_resizable(GTK_WINDOW(w), FALSE);
    gtk_window_move(GTK_WINDOW(w), x, y);
    g_signal_connect(w, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(w, "realize", G_CALLBACK(catalogueWindowButtons), nullptr);
    *fixed = gtk_fixed_new();
    // The window cannot be resized, so this request decides its size. The lowest lists start at
    // 302 and are 200 high, ending at 502, and the widest reach 400: both fit into 402 × 505.
    gtk_widget_set_size_request(*fixed, 402, 505);
    gtk_container_add(GTK_CONTAINER(w), *fixed);

    // Enter, on the main keyboard or the keypad, adds what the window's boxes hold. Accelerators
    // come before the focused box, so the key reaches the command from anywhere in the window.
    GtkAccelGroup* keys = gtk_accel_group_new();
    // Each site is allocated on its own, so the pointer given to the handlers stays valid while
    // the vector grows.
    listSites_.push_back(std::make_unique<ListSite>(ListSite{this, kind}));
    for (guint key : {guint(GDK_Return), guint(GDK_KP_Enter)})
        gtk_accel_group_connect(keys, key, GdkModifierType(0), GtkAccelFlags(0),
                                g_cclosure_new(G_CALLBACK(onEnter), listSites_.back().get(), nullptr));
    // The window takes its own reference to the group, so ours can be dropped right away and the
    // shortcuts last as long as the window.
    gtk_window_add_accel_group(GTK_WINDOW(w), keys);
    g_object_unref(keys);
    return w;
}

// The event box joins frame and picture into one widget, which is what acceptDrops later gets as
// the drop target. It stands right of the entry boxes, which end at 5 + 350 = 355, and from y 255
// to 290 it stays clear of the lower lists at 302.
GtkWidget* CatalogueApp::newTrash(GtkWidget* fixed)
{
    GtkWidget* area = gtk_event_box_new();
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
    if (trashPicture_)
        gtk_container_add(GTK_CONTAINER(frame), gtk_image_new_from_pixbuf(trashPicture_));
    gtk_container_add(GTK_CONTAINER(area), frame);
    gtk_widget_set_size_request(area, 36, 35);
    gtk_fixed_put(GTK_FIXED(fixed), area, 358, 255);
    return area;
}

// Safe to call with windows already open: the old set is destroyed first. The lists start empty,
// and the callers fill them with the three reload functions afterwards. `fixed` is reused, each
// time pointing to the layout of the window made last.
void CatalogueApp::buildCatalogueWindows()
{
    destroyCatalogueWindows();
    GtkWidget* fixed = nullptr;

    books_.window = newCatalogueWindow(texts::booksTitle, 10, 10, WindowKind::Books, &fixed);
    books_.list = makeList(fixed, 0, 0, 400, 250, {{"Titre", 395}});
    paintBookList(books_.list.view);
    books_.authors = makeList(fixed, 0, 302, 199, 200, {{"Auteurs", 195}});
    books_.publishers = makeList(fixed, 201, 302, 199, 200, {{"Editeurs", 195}});
    books_.titleBox = makeBox(fixed, 5, 255);
    books_.trash = newTrash(fixed);

    authors_.window = newCatalogueWindow(texts::authorsTitle, 30, 30, WindowKind::Authors, &fixed);
    authors_.list = makeList(fixed, 0, 0, 400, 250, {{"Nom", 197}, {"Prénom", 197}});
    authors_.books = makeList(fixed, 0, 302, 400, 200, {{"Livres", 395}});
    authors_.surnameBox = makeBox(fixed, 5, 255);
    authors_.firstNameBox = makeBox(fixed, 5, 280);
    authors_.trash = newTrash(fixed);

    publishers_.window = newCatalogueWindow(texts::publishersTitle, 50, 50, WindowKind::Publishers, &fixed);
    publishers_.list = makeList(fixed, 0, 0, 400, 250, {{"Nom", 395}});
    publishers_.books = makeList(fixed, 0, 302, 400, 200, {{"Livres", 395}});
    publishers_.nameBox = makeBox(fixed, 5, 255);
    publishers_.trash = newTrash(fixed);

    // Handlers are connected only now because they need finished views. On the main lists
    // onListPress comes before onButtonPress, GTK calling them in the order of connection, so a
    // double click that renames stops there.
    watchMainList(books_.list, WindowKind::Books);
    watchMainList(authors_.list, WindowKind::Authors);
    watchMainList(publishers_.list, WindowKind::Publishers);
    // The code given here goes with the row's id into the drag payload. dragId also compares it,
    // so "LA" and "LE" must stay the same in both places.
    offerDrags(books_.list, "LL");
    offerDrags(books_.authors, "LA");
    offerDrags(books_.publishers, "LE");
    offerDrags(authors_.list, "AA");
    offerDrags(authors_.books, "AL");
    offerDrags(publishers_.list, "EE");
    offerDrags(publishers_.books, "EL");
    acceptDrops(GTK_WIDGET(books_.authors.view), DropTarget::BookAuthors);
    acceptDrops(GTK_WIDGET(books_.publishers.view), DropTarget::BookPublishers);
    acceptDrops(GTK_WIDGET(authors_.books.view), DropTarget::AuthorBooks);
    acceptDrops(GTK_WIDGET(publishers_.books.view), DropTarget::PublisherBooks);
    acceptDrops(books_.trash, DropTarget::BooksTrash);
    acceptDrops(authors_.trash, DropTarget::AuthorsTrash);
    acceptDrops(publishers_.trash, DropTarget::PublishersTrash);

    for (GtkWidget* w : {books_.window, authors_.window, publishers_.window})
        gtk_widget_show_all(w);
}

// The widgets must go before the three vectors, whose elements their signal handlers hold as raw
// pointers. Emptying the structs sets the view pointers to null, on which clear and selectedId
// rely. Calling this with no windows does nothing harmful, so the commands and the destructor need
// not ask first.
void CatalogueApp::destroyCatalogueWindows()
{
    for (GtkWidget* w : {books_.window, authors_.window, publishers_.window})
        if (w)
            gtk_widget_destroy(w);
    books_ = {};
    authors_ = {};
    publishers_ = {};
    dragSources_.clear();
    dropSites_.clear();
    listSites_.clear();
}

// Null as long as the catalogue windows are not built; the same goes for trash.
GtkWidget* CatalogueApp::window(WindowKind kind) const
{
    switch (kind) {
    case WindowKind::Books: return books_.window;
    case WindowKind::Authors: return authors_.window;
    case WindowKind::Publishers: return publishers_.window;
    }
    return nullptr;
}

GtkWidget* CatalogueApp::trash(WindowKind kind) const
{
    switch (kind) {
    case WindowKind::Books: return books_.trash;
    case WindowKind::Authors: return authors_.trash;
    case WindowKind::Publishers: return publishers_.trash;
    }
    return nullptr;
}

// Falls back to the main window when none of the four has the focus, for example while another
// program is in front.
GtkWindow* CatalogueApp::activeWindow() const
{
    for (GtkWidget* w : {books_.window, authors_.window, publishers_.window, main_})
        if (w && gtk_window_is_active(GTK_WINDOW(w)))
            return GTK_WINDOW(w);
    return GTK_WINDOW(main_);
}

// ---- reloads -------------------------------------------------------------------------------

void CatalogueApp::reloadBooks()
{
    // The reloaded list has no selected row, so links left standing would belong to a book no
    // longer marked. The windows must exist here, since show needs a view.
    clear(books_.authors);
    clear(books_.publishers);
    show(books_.list, bookRows(library_.listBooks()));
}

// Surname and first name fill separate columns, in the order makeList was given them; the id
// follows them in the model.
void CatalogueApp::reloadAuthors()
{
    clear(authors_.books);
    std::vector<ListRow> rows;
    for (AuthorRow& a : library_.listAuthors())
        rows.push_back({{std::move(a.surname), std::move(a.firstName)}, a.id});
    show(authors_.list, std::move(rows));
}

void CatalogueApp::reloadPublishers()
{
    clear(publishers_.books);
    std::vector<ListRow> rows;
    for (PublisherRow& p : library_.listPublishers())
        rows.push_back({{std::move(p.name)}, p.id});
    show(publishers_.list, std::move(rows));
}

// This list has a single text column, so surname and first name are joined with a space, unlike in
// the authors window. The rows are only read here, not moved from, because both parts go into a
// new string.
void CatalogueApp::showBookAuthors(int bookId)
{
    std::vector<ListRow> rows;
    for (const AuthorRow& a : library_.authorsOfBook(bookId))
        rows.push_back({{a.surname + " " + a.firstName}, a.id});
    show(books_.authors, std::move(rows));
}

void CatalogueApp::showBookPublishers(int bookId)
{
    std::vector<ListRow> rows;
    for (PublisherRow& p : library_.publishersOfBook(bookId))
        rows.push_back({{std::move(p.name)}, p.id});
    show(books_.publishers, std::move(rows));
}

void CatalogueApp::showBookLinks(int bookId)
{
    showBookAuthors(bookId);
    showBookPublishers(bookId);
}

void CatalogueApp::showAuthorBooks(int authorId) { show(authors_.books, bookRows(library_.booksOfAuthor(authorId))); }

void CatalogueApp::showPublisherBooks(int publisherId)
{
    show(publishers_.books, bookRows(library_.booksOfPublisher(publisherId)));
}

// GTK may send "changed" with no row selected, as when a list gets a new model. The test for a
// positive id then leaves the link lists alone; emptying them is the work of the reload functions.
void CatalogueApp::showLinks(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Books:
        if (const int id = selectedId(books_.list); id > 0)
            showBookLinks(id);
        break;
    case WindowKind::Authors:
        if (const int id = selectedId(authors_.list); id > 0)
            showAuthorBooks(id);
        break;
    case WindowKind::Publishers:
        if (const int id = selectedId(publishers_.list); id > 0)
            showPublisherBooks(id);
        break;
    }
}

// Carries out what handleDrop reports. The link lists are refilled for the row still selected in
// their window, which keeps its mark, while Books, Authors and Publishers reload the main list and
// so lose the selection.
void CatalogueApp::refresh(Refresh what)
{
    switch (what) {
    case Refresh::Nothing: break;
    case Refresh::BookAuthors: showBookAuthors(selectedId(books_.list)); break;
    case Refresh::BookPublishers: showBookPublishers(selectedId(books_.list)); break;
    case Refresh::Books: reloadBooks(); break;
    case Refresh::Authors: reloadAuthors(); break;
    case Refresh::AuthorBooks: showAuthorBooks(selectedId(authors_.list)); break;
    case Refresh::Publishers: reloadPublishers(); break;
    case Refresh::PublisherBooks: showPublisherBooks(selectedId(publishers_.list)); break;
    }
}

// ---- lists ---------------------------------------------------------------------------------

int CatalogueApp::selectedId(const ListView& list)
{
    // Zero stands for no id throughout: without a window, without a selection, and for callers
    // that test for an id below 1.
    if (!list.view)
        return 0;
    GtkTreeModel* model = nullptr;
    GtkTreeIter row;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(list.view), &model, &row))
        return 0;
    gint id = 0;
    // The id's model column is the one just after the texts: column 1 in the book list, column 2
    // in the author list.
    gtk_tree_model_get(model, &row, list.textColumns, &id, -1);
    return id;
}

// Reads the visible texts back from the model, one string for each row with the columns joined by
// '|', so an author comes out as surname|first name. The loop ends at textColumns and leaves the
// id out. Without a window the result is empty.
std::vector<std::string> CatalogueApp::rowsOf(const ListView& list)
{
    std::vector<std::string> rows;
    if (!list.model)
        return rows;
    GtkTreeModel* model = list.model;
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more; more = gtk_tree_model_iter_next(model, &row)) {
        std::string line;
        for (int c = 0; c < list.textColumns; ++c) {
            gchar* text = nullptr;
            gtk_tree_model_get(model, &row, c, &text, -1);
            if (c > 0)
                line += '|';
            line += text ? text : "";
            g_free(text);
        }
        rows.push_back(line);
    }
    return rows;
}

// Goes through the view's selection, so choosing another row in a main list also runs
// onSelectionChanged and shows its links. The list must be built, as neither pointer is tested.
// When the id is not found the selection stays as it was.
bool CatalogueApp::selectRow(const ListView& list, int id)
{
    GtkTreeModel* model = list.model;
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more; more = gtk_tree_model_iter_next(model, &row)) {
        gint rowId = 0;
        gtk_tree_model_get(model, &row, list.textColumns, &rowId, -1);
        if (rowId == id) {
            gtk_tree_selection_select_iter(gtk_tree_view_get_selection(list.view), &row);
            return true;
        }
    }
    return false;
}

// One site serves both signals of the list. It holds the app and the kind but no pointer to the
// list, so showLinks and renameSelected look the list up again by kind.
void CatalogueApp::watchMainList(const ListView& list, WindowKind kind)
{
    listSites_.push_back(std::make_unique<ListSite>(ListSite{this, kind}));
    g_signal_connect(gtk_tree_view_get_selection(list.view), "changed", G_CALLBACK(onSelectionChanged),
                     listSites_.back().get());
    // Clicks are read from the mouse itself: a click on the row already selected changes no
    // selection, and GTK's row activation also answers Space, which must not rename.
    g_signal_connect(list.view, "button-press-event", G_CALLBACK(onListPress), listSites_.back().get());
}

void CatalogueApp::renameSelected(WindowKind kind)
{
    const ListView& list = kind == WindowKind::Books ? books_.list : kind == WindowKind::Authors ? authors_.list : publishers_.list;
    const int id = selectedId(list);
    if (id <= 0)
        return;
    // The links are shown before the prompt, so they match the row being renamed even if the
    // answer is then empty.
    showLinks(kind);
    GtkTreeModel* model = nullptr;
    GtkTreeIter row;
    // Only the id came back from selectedId, so the row is fetched again to read its first column.
    // This cannot fail here: the positive id shows that a row is selected.
    gtk_tree_selection_get_selected(gtk_tree_view_get_selection(list.view), &model, &row);
    gchar* current = nullptr;
    // Column 0 is the title or the name; for an author it is the surname alone. GTK hands out a
    // copy, freed once it is in `start`.
    gtk_tree_model_get(model, &row, 0, &current, -1);
    const std::string start = current ? current : "";
    g_free(current);

    const bool book = kind == WindowKind::Books;
    const std::string text = prompts_.askText(book ? texts::renameTitleTitle : texts::renameNameTitle,
                                              book ? texts::renameTitlePrompt : texts::renameNamePrompt, start);
    // An empty answer changes nothing, so a title or name cannot be blanked this way.
    if (text.empty())
        return;
    switch (kind) {
    // The list is reloaded whatever the library answered, so it shows what is stored rather than
    // what was typed. The reload also drops the selection.
    case WindowKind::Books: library_.renameBook(id, text); reloadBooks(); break;
    case WindowKind::Authors: library_.renameAuthor(id, text); reloadAuthors(); break;
    case WindowKind::Publishers: library_.renamePublisher(id, text); reloadPublishers(); break;
    }
}

// ---- commands ------------------------------------------------------------------------------

bool CatalogueApp::newLibraryCommand()
{
    const auto chosen = prompts_.chooseFile(
        {true, texts::libraryDialogTitle, currentFolder(), texts::newLibraryName, texts::libraryFilter});
    if (!chosen || chosen->empty())
        return false;
    // The extension is settled first, so that the overwrite question, the emptying and the
    // creation all concern the same file.
    const std::string name = withLibraryExtension(*chosen);
    if (holdsData(name) && !prompts_.askYesNo(texts::overwriteTitle, texts::overwriteQuestion))
        return false;
    // Up to this point every way out leaves the open library and its windows untouched.
    if (!makeEmptyFile(name))
        return false;
    // The library that was open is closed by now; without the new one there is none.
    if (!library_.createLibrary(name)) {
        destroyCatalogueWindows();
        return false;
    }
    // This replaces the windows of the previous library, if there were any. The reloads must
    // follow, since they write into the new views.
    buildCatalogueWindows();
    reloadAuthors();
    reloadBooks();
    reloadPublishers();
    return true;
}

bool CatalogueApp::openLibraryCommand()
{
    const auto chosen = prompts_.chooseFile(
        {false, texts::libraryDialogTitle, currentFolder(), texts::openLibraryName, texts::libraryFilter});
    if (!chosen || chosen->empty())
        return false;
    // Unlike in newLibraryCommand, the windows go before the library is tried, so a failed opening
    // leaves only the main window. A cancelled dialog has returned by now and keeps them. The
    // chosen name is used as it is, with no extension added.
    destroyCatalogueWindows();
    if (!library_.openLibrary(*chosen))
        return false;
    buildCatalogueWindows();
    reloadAuthors();
    reloadBooks();
    reloadPublishers();
    return true;
}

void CatalogueApp::addCommand(WindowKind window)
{
    if (!hasCatalogueWindows())
        return;
    // The boxes are emptied and the list reloaded also when the library refused the entry.
    switch (window) {
    case WindowKind::Books:
        // The boxes are read before they are emptied. Nothing is checked here: an empty entry goes
        // to the library like any other.
        library_.addBook(textOf(books_.titleBox));
        reloadBooks();
        gtk_entry_set_text(GTK_ENTRY(books_.titleBox), "");
        break;
    case WindowKind::Authors:
        library_.addAuthor(textOf(authors_.surnameBox), textOf(authors_.firstNameBox));
        reloadAuthors();
        gtk_entry_set_text(GTK_ENTRY(authors_.surnameBox), "");
        gtk_entry_set_text(GTK_ENTRY(authors_.firstNameBox), "");
        break;
    case WindowKind::Publishers:
        library_.addPublisher(textOf(publishers_.nameBox));
        reloadPublishers();
        gtk_entry_set_text(GTK_ENTRY(publishers_.nameBox), "");
        break;
    }
}

void CatalogueApp::dropText(DropTarget target, const std::string& text)
{
    // The selections are taken at the moment of the drop, with 0 where nothing is selected.
    // handleDrop needs them because the text names only the dragged row, not the row it is to be
    // linked with.
    const Selections selected{selectedId(books_.list), selectedId(authors_.list), selectedId(publishers_.list)};
    refresh(handleDrop(library_, target, text, selected));
}

// ---- drag and drop -------------------------------------------------------------------------

int CatalogueApp::dragId(const DragSource& source) const
{
    const std::string code = source.code;
    // A book's authors or publishers are only dragged while that book is selected.
    if ((code == "LA" || code == "LE") && selectedId(books_.list) < 1)
        return 0;
    // For a link list this is the selected author or publisher, not the book; the test above only
    // makes sure that a book is there to go with it.
    const int id = selectedId(*source.list);
    return id >= 1 ? id : 0;
}

// Keeps the address of `list`, so it must be one of the ListView members and not a temporary copy.
// onMotion also compares that address to tell the main lists from the link lists.
void CatalogueApp::offerDrags(const ListView& list, const char* code)
{
    dragSources_.push_back(std::make_unique<DragSource>(DragSource{this, &list, code}));
    DragSource* source = dragSources_.back().get();
    GtkWidget* view = GTK_WIDGET(list.view);
    // Motion is asked for only while button 1 is down, which is all that onMotion needs.
    gtk_widget_add_events(view, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
    g_signal_connect(view, "button-press-event", G_CALLBACK(onButtonPress), source);
    g_signal_connect(view, "button-release-event", G_CALLBACK(onButtonRelease), source);
    g_signal_connect(view, "motion-notify-event", G_CALLBACK(onMotion), source);
    g_signal_connect(view, "drag-data-get", G_CALLBACK(onDragDataGet), source);
}

void CatalogueApp::acceptDrops(GtkWidget* widget, DropTarget target)
{
    dropSites_.push_back(std::make_unique<DropSite>(DropSite{this, target}));
    // With GTK_DEST_DEFAULT_ALL GTK itself does the highlighting, asks for the data and finishes
    // the drag, so onDragDataReceived only has to read it. The target list starts empty and gets
    // the text types on the next line.
    gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_dest_add_text_targets(widget);
    g_signal_connect(widget, "drag-data-received", G_CALLBACK(onDragDataReceived), dropSites_.back().get());
}

// ---- GTK callbacks -------------------------------------------------------------------------

void CatalogueApp::onMenuNew(GtkMenuItem*, gpointer self) { static_cast<CatalogueApp*>(self)->newLibraryCommand(); }
void CatalogueApp::onMenuOpen(GtkMenuItem*, gpointer self) { static_cast<CatalogueApp*>(self)->openLibraryCommand(); }
void CatalogueApp::onMenuQuit(GtkMenuItem*, gpointer self) { static_cast<CatalogueApp*>(self)->quit_(); }

gboolean CatalogueApp::onDelete(GtkWidget*, GdkEvent*, gpointer self)
{
    // Closing any of the four windows ends the program; the windows go with the app.
    static_cast<CatalogueApp*>(self)->quit_();
    // TRUE keeps GTK from destroying the window itself. Its pointer therefore stays valid until
    // the destructor, which would otherwise destroy it a second time.
    return TRUE;
}

void CatalogueApp::onSelectionChanged(GtkTreeSelection*, gpointer site)
{
    auto* s = static_cast<ListSite*>(site);
    s->app->showLinks(s->kind);
}

gboolean CatalogueApp::onListPress(GtkWidget* widget, GdkEventButton* event, gpointer site)
{
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    // Only the rows count: not the column headers, not the other buttons.
    if (event->button != 1 || event->window != gtk_tree_view_get_bin_window(view))
        return FALSE;
    auto* s = static_cast<ListSite*>(site);
    // GDK sends the two single presses before this event, so the first click has already selected
    // the row that renameSelected reads.
    if (event->type == GDK_2BUTTON_PRESS) {
        s->app->renameSelected(s->kind);
        return TRUE;
    }
    if (event->type != GDK_BUTTON_PRESS)
        return FALSE;
    // A click on another row changes the selection, which shows its links; on the selected row
    // nothing else would.
    GtkTreePath* path = nullptr;
    if (gtk_tree_view_get_path_at_pos(view, int(event->x), int(event->y), &path, nullptr, nullptr, nullptr)) {
        // This handler runs before the view's own, so the selection is still the one from before
        // the click. A row found selected here was so already, and any other row is left to
        // onSelectionChanged.
        if (gtk_tree_selection_path_is_selected(gtk_tree_view_get_selection(view), path))
            s->app->showLinks(s->kind);
        gtk_tree_path_free(path);
    }
    return FALSE;
}

gboolean CatalogueApp::onEnter(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer site)
{
    auto* s = static_cast<ListSite*>(site);
    s->app->addCommand(s->kind);
    // TRUE marks the key as used, so the focused box or list does not act on it as well.
    return TRUE;
}

gboolean CatalogueApp::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer source)
{
    auto* s = static_cast<DragSource*>(source);
    if (event->button == 1 && event->type == GDK_BUTTON_PRESS) {
        // Only remembers where the press happened; a drag starts in onMotion once the pointer has
        // gone far enough. Double clicks have another event type and leave the record alone.
        s->pressed = true;
        s->pressX = event->x;
        s->pressY = event->y;
    }
    return FALSE; // the list still selects the row
}

gboolean CatalogueApp::onButtonRelease(GtkWidget*, GdkEventButton*, gpointer source)
{
    static_cast<DragSource*>(source)->pressed = false;
    return FALSE;
}

gboolean CatalogueApp::onMotion(GtkWidget* widget, GdkEventMotion* event, gpointer source)
{
    auto* s = static_cast<DragSource*>(source);
    // The button state is tested beside `pressed` because the release may have gone to another
    // window, such as the rename prompt, and never cleared the flag. With a threshold of 8 pixels,
    // a press at (100, 40) and a move to (104, 42) is still a click.
    if (!s->pressed || !(event->state & GDK_BUTTON1_MASK) ||
        !gtk_drag_check_threshold(widget, int(s->pressX), int(s->pressY), int(event->x), int(event->y)))
        return FALSE;
    // Cleared before anything else can return, so one press makes at most one attempt to drag.
    s->pressed = false;
    CatalogueApp* app = s->app;
    // The view selected the pressed row on the button press, so by now the selection is the row
    // being dragged.
    const int id = app->dragId(*s);
    if (id <= 0)
        return FALSE;
    // Dragging a row of a main list first brings its links up to date. The link lists match none
    // of these, and refilling them here would drop the very row being dragged.
    if (s->list == &app->books_.list)
        app->showLinks(WindowKind::Books);
    else if (s->list == &app->authors_.list)
        app->showLinks(WindowKind::Authors);
    else if (s->list == &app->publishers_.list)
        app->showLinks(WindowKind::Publishers);
    // Set before the drag begins, because onDragDataGet reads it later, when the target asks for
    // the data. One string is enough, as there is one pointer and so one drag at a time.
    app->dragPayload_ = makePayload(s->code, id);
    GtkTargetList* targets = textTargets();
    gtk_drag_begin(widget, targets, GDK_ACTION_COPY, 1, reinterpret_cast<GdkEvent*>(event));
    gtk_target_list_unref(targets);
    // TRUE keeps the view from treating the same movement as its own.
    return TRUE;
}

void CatalogueApp::onDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer source)
{
    const std::string& payload = static_cast<DragSource*>(source)->app->dragPayload_;
    // The payload goes out as text, the only type offered in onMotion, with its length given in
    // bytes.
    gtk_selection_data_set_text(data, payload.c_str(), gint(payload.size()));
}

void CatalogueApp::onDragDataReceived(GtkWidget* widget, GdkDragContext*, gint, gint, GtkSelectionData* data, guint,
                                      guint, gpointer site)
{
    // Whatever the source, only text is read; the list's own drop handling must not run after.
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    guchar* text = gtk_selection_data_get_text(data);
    // Null means that the data could not be read as text; the drop is then ignored.
    if (!text)
        return;
    // Copied into a string first, so that GTK's buffer is freed before dropText goes to the
    // library and reloads lists.
    const std::string dropped(reinterpret_cast<const char*>(text));
    g_free(text);
    auto* s = static_cast<DropSite*>(site);
    s->app->dropText(s->target, dropped);
}

} // namespace catalogue
