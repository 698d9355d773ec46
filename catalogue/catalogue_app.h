// The catalogue's windows: "Mes livres" with its menu, and while a library is open the three
// windows "Livres", "Auteurs" and "Editeurs" with their lists, boxes and trash areas. Commands,
// list handlers, drags and drops all end in LibraryDatabase calls and list reloads.
#pragma once

#include "drag_drop.h"
#include "library_database.h"
#include "prompts.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace catalogue {

// A list view with a header; every row carries the id of its entry in the model's last column.
struct ListView {
    GtkWidget* scroll = nullptr;
    GtkTreeView* view = nullptr;
    GtkTreeModel* model = nullptr; // the rows shown, owned by the view
    int textColumns = 0;
};

enum class WindowKind { Books, Authors, Publishers };

class CatalogueApp {
public:
    // Loads the trash picture from the current folder and opens the main window.
    explicit CatalogueApp(Prompts& prompts);
    ~CatalogueApp();
    CatalogueApp(const CatalogueApp&) = delete;
    CatalogueApp& operator=(const CatalogueApp&) = delete;

    // What closing a window or "Quitter" does; gtk_main_quit unless a test says otherwise.
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    bool newLibraryCommand();
    bool openLibraryCommand();
    // Enter in a catalogue window: adds what its boxes hold, exactly as typed.
    void addCommand(WindowKind window);
    // Text dropped on a target, from this program or another.
    void dropText(DropTarget target, const std::string& text);

    // Read access for tests and for the drag code.
    GtkWidget* mainWindow() const { return main_; }
    // The window that has the keyboard, for dialogs to stand over.
    GtkWindow* activeWindow() const;
    bool hasCatalogueWindows() const { return books_.window != nullptr; }
    GtkWidget* window(WindowKind kind) const;
    GtkWidget* titleBox() const { return books_.titleBox; }
    GtkWidget* surnameBox() const { return authors_.surnameBox; }
    GtkWidget* firstNameBox() const { return authors_.firstNameBox; }
    GtkWidget* publisherBox() const { return publishers_.nameBox; }
    GtkWidget* trash(WindowKind kind) const;
    const ListView& bookList() const { return books_.list; }
    const ListView& bookAuthors() const { return books_.authors; }
    const ListView& bookPublishers() const { return books_.publishers; }
    const ListView& authorList() const { return authors_.list; }
    const ListView& authorBooks() const { return authors_.books; }
    const ListView& publisherList() const { return publishers_.list; }
    const ListView& publisherBooks() const { return publishers_.books; }
    LibraryDatabase& library() { return library_; }
    // Selects the row of a list that carries `id` (as a click would), running the list handler.
    bool selectRow(const ListView& list, int id);
    // Double-click on the selected row of a main list: the rename dialog.
    void renameSelected(WindowKind kind);

    // The rows of a list as text: its columns joined by "|".
    static std::vector<std::string> rowsOf(const ListView& list);
    static int selectedId(const ListView& list);

private:
    struct BooksWindow {
        GtkWidget* window = nullptr;
        ListView list, authors, publishers;
        GtkWidget* titleBox = nullptr;
        GtkWidget* trash = nullptr;
    };
    struct AuthorsWindow {
        GtkWidget* window = nullptr;
        ListView list, books;
        GtkWidget* surnameBox = nullptr;
        GtkWidget* firstNameBox = nullptr;
        GtkWidget* trash = nullptr;
    };
    struct PublishersWindow {
        GtkWidget* window = nullptr;
        ListView list, books;
        GtkWidget* nameBox = nullptr;
        GtkWidget* trash = nullptr;
    };
    // Where a drag may start, with the code its payload carries.
    struct DragSource {
        CatalogueApp* app;
        const ListView* list;
        const char* code;
        double pressX = 0, pressY = 0;
        bool pressed = false;
    };
    struct DropSite {
        CatalogueApp* app;
        DropTarget target;
    };

    void createMainWindow();
    void buildCatalogueWindows();
    void destroyCatalogueWindows();
    GtkWidget* newCatalogueWindow(const char* title, int x, int y, WindowKind kind, GtkWidget** fixed);
    GtkWidget* newTrash(GtkWidget* fixed);
    void acceptDrops(GtkWidget* widget, DropTarget target);
    void offerDrags(const ListView& list, const char* code);
    void watchMainList(const ListView& list, WindowKind kind);

    void reloadBooks();
    void reloadAuthors();
    void reloadPublishers();
    void showBookAuthors(int bookId);
    void showBookPublishers(int bookId);
    void showBookLinks(int bookId);
    void showAuthorBooks(int authorId);
    void showPublisherBooks(int publisherId);
    void showLinks(WindowKind kind);
    void refresh(Refresh what);
    // The id a drag from `source` carries, or 0 when the drag may not start.
    int dragId(const DragSource& source) const;

    static void onMenuNew(GtkMenuItem*, gpointer self);
    static void onMenuOpen(GtkMenuItem*, gpointer self);
    static void onMenuQuit(GtkMenuItem*, gpointer self);
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void onSelectionChanged(GtkTreeSelection*, gpointer site);
    static gboolean onListPress(GtkWidget*, GdkEventButton*, gpointer site);
    static gboolean onEnter(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer site);
    static gboolean onButtonPress(GtkWidget*, GdkEventButton*, gpointer source);
    static gboolean onButtonRelease(GtkWidget*, GdkEventButton*, gpointer source);
    static gboolean onMotion(GtkWidget*, GdkEventMotion*, gpointer source);
    static void onDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData*, guint, guint, gpointer source);
    static void onDragDataReceived(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint,
                                   gpointer site);

    Prompts& prompts_;
    LibraryDatabase library_;
    std::function<void()> quit_;
    GdkPixbuf* trashPicture_ = nullptr;
    GtkWidget* main_ = nullptr;
    BooksWindow books_;
    AuthorsWindow authors_;
    PublishersWindow publishers_;
    // Handler data that GTK callbacks point at; kept for the windows' lifetime.
    std::vector<std::unique_ptr<DragSource>> dragSources_;
    std::vector<std::unique_ptr<DropSite>> dropSites_;
    struct ListSite {
        CatalogueApp* app;
        WindowKind kind;
    };
    std::vector<std::unique_ptr<ListSite>> listSites_;
    std::string dragPayload_;
};

} // namespace catalogue
