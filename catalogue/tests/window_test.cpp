// The catalogue windows in process, on a real display: the commands, Enter, the list handlers,
// renames and drops, with the questions answered by the test.
#include "catalogue/catalogue_app.h"
#include "catalogue/testing/send_key.h"
#include "catalogue/gtk_prompts.h"
#include "catalogue/row_model.h"
#include "catalogue/tests/faulty_disk.h"
#include "platform/testing/temp_folder.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace catalogue {
namespace {

namespace fs = std::filesystem;

class Answers : public Prompts {
public:
    void showError(const std::string& text) override { errors.push_back(text); }
    bool askYesNo(const std::string& title, const std::string& text) override
    {
        questions.push_back(title + ": " + text);
        return yes;
    }
    std::optional<std::string> chooseFile(const FileChoice& choice) override
    {
        choices.push_back(choice);
        return file;
    }
    std::string askText(const std::string& title, const std::string& prompt, const std::string& start) override
    {
        renames.push_back(title + "|" + prompt + "|" + start);
        return renameTo;
    }

    std::vector<std::string> errors, questions, renames;
    std::vector<FileChoice> choices;
    std::optional<std::string> file;
    bool yes = true;
    std::string renameTo;
};

bool display()
{
    static const bool opened = [] {
        int argc = 0;
        return gtk_init_check(&argc, nullptr) != FALSE;
    }();
    return opened;
}

// Runs GTK until it has nothing left to do, the X server's answers included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        while (gtk_events_pending())
            gtk_main_iteration();
        gdk_flush();
    }
}

// Events as the X server hands them over, for what only a real mouse or keyboard raises.
void sendButton(GtkTreeView* view, GdkEventType type, const GdkRectangle& row, guint32 time)
{
    GdkEvent* event = gdk_event_new(type);
    event->button.window = GDK_WINDOW(g_object_ref(gtk_tree_view_get_bin_window(view)));
    event->button.send_event = TRUE;
    event->button.time = time;
    event->button.x = row.x + 20;
    event->button.y = row.y + row.height / 2;
    event->button.button = 1;
    event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    event->button.device = gdk_display_get_core_pointer(gdk_display_get_default());
    gtk_main_do_event(event);
    gdk_event_free(event);
}

void sendKey(GtkWidget* window, guint keyval) { catalogue::testing::sendKey(window, GDK_KEY_PRESS, keyval); }

// The window gets the keyboard, as when the user brings it to the front.
void focusWindow(GtkWidget* window)
{
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

class Windows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(display()) << "no display"; }
    void SetUp() override { app.setQuit([this] { ++quits; }); }

    void type(GtkWidget* box, const char* text) { gtk_entry_set_text(GTK_ENTRY(box), text); }
    void newLibrary(const char* name = "Catalogue")
    {
        answers.file = (dir / name).string();
        ASSERT_TRUE(app.newLibraryCommand());
    }
    // A filled library: two books, two authors, one publisher.
    void fill()
    {
        newLibrary();
        for (const char* t : {"Germinal", "Nana"}) {
            type(app.titleBox(), t);
            app.addCommand(WindowKind::Books);
        }
        type(app.surnameBox(), "Zola");
        type(app.firstNameBox(), "Émile");
        app.addCommand(WindowKind::Authors);
        type(app.surnameBox(), "Hugo");
        app.addCommand(WindowKind::Authors);
        type(app.publisherBox(), "Fasquelle");
        app.addCommand(WindowKind::Publishers);
        ASSERT_TRUE(answers.errors.empty());
    }
    int idOf(const ListView& list, const std::string& row)
    {
        const auto rows = CatalogueApp::rowsOf(list);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == row) {
                GtkTreeIter it;
                gtk_tree_model_iter_nth_child(list.model, &it, nullptr, gint(i));
                gint id = 0;
                gtk_tree_model_get(list.model, &it, list.textColumns, &id, -1);
                return id;
            }
        return 0;
    }

    // One or two clicks of the left button on the row of `list` that carries `id`.
    void click(const ListView& list, int id, int clicks = 1)
    {
        settle();
        const auto rows = CatalogueApp::rowsOf(list);
        GtkTreePath* path = nullptr;
        for (std::size_t i = 0; i < rows.size() && !path; ++i) {
            GtkTreeIter it;
            gtk_tree_model_iter_nth_child(list.model, &it, nullptr, gint(i));
            gint rowId = 0;
            gtk_tree_model_get(list.model, &it, list.textColumns, &rowId, -1);
            if (rowId == id)
                path = gtk_tree_path_new_from_indices(gint(i), -1);
        }
        ASSERT_NE(path, nullptr) << "no row " << id;
        GdkRectangle row;
        gtk_tree_view_get_background_area(list.view, path, nullptr, &row);
        gtk_tree_path_free(path);
        time += 10000; // well apart from the last click, or the list takes the two for a double-click
        for (int c = 0; c < clicks; ++c) {
            sendButton(list.view, GDK_BUTTON_PRESS, row, ++time);
            if (c == 1) // what GDK adds after the second press of a double-click
                sendButton(list.view, GDK_2BUTTON_PRESS, row, time);
            sendButton(list.view, GDK_BUTTON_RELEASE, row, ++time);
        }
        settle();
    }

    platform::testing::TempFolder temp{"catalogue"};
    const fs::path dir = temp.path();
    Answers answers;
    CatalogueApp app{answers};
    int quits = 0;
    guint32 time = 1000;
};

TEST_F(Windows, NewLibraryBuildsTheThreeWindows)
{
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(app.mainWindow())), "Mes livres");
    EXPECT_FALSE(app.hasCatalogueWindows());
    app.addCommand(WindowKind::Books); // no library: nothing
    newLibrary();
    ASSERT_EQ(answers.choices.size(), 1u);
    EXPECT_TRUE(answers.choices[0].save);
    EXPECT_EQ(answers.choices[0].title, "Choisissez le nom de votre bibliothèque");
    EXPECT_EQ(answers.choices[0].proposedName, "Nouveau.sqlite");
    EXPECT_EQ(answers.choices[0].filter, "Bibliothèque (*.sqlite)|*.sqlite;|Tous les fichiers (*.*)|*.*");
    EXPECT_TRUE(fs::exists(dir / "Catalogue.sqlite"));
    EXPECT_TRUE(answers.questions.empty());
    for (auto [kind, title] : {std::pair{WindowKind::Books, "Livres"}, {WindowKind::Authors, "Auteurs"},
                               {WindowKind::Publishers, "Editeurs"}})
        EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(app.window(kind))), title);
    EXPECT_TRUE(answers.errors.empty());
}

TEST_F(Windows, OverwritingAskesFirstAndNoLeavesTheFile)
{
    std::ofstream(dir / "Catalogue.sqlite") << "precious";
    answers.yes = false;
    answers.file = (dir / "Catalogue").string();
    EXPECT_FALSE(app.newLibraryCommand());
    EXPECT_EQ(answers.questions, (std::vector<std::string>{
                                     "Nouveau fichier: Ce fichier existe déjà , vous allez le supprimer, voulez vous vraiment continuer ?"}));
    EXPECT_EQ(fs::file_size(dir / "Catalogue.sqlite"), 8u);
    answers.yes = true;
    EXPECT_TRUE(app.newLibraryCommand());
    EXPECT_TRUE(answers.errors.empty());
}

TEST_F(Windows, EnterAddsExactlyWhatWasTypedAndEmptiesTheBoxes)
{
    newLibrary();
    app.addCommand(WindowKind::Books);
    EXPECT_EQ(answers.errors, (std::vector<std::string>{"le titre de ce livre est erroné"}));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(app.titleBox())), "");
    type(app.titleBox(), "  L'Œuvre; \"1886\"  ");
    app.addCommand(WindowKind::Books);
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookList()), (std::vector<std::string>{"  L'Œuvre; \"1886\"  "}));
    type(app.surnameBox(), "Zola");
    app.addCommand(WindowKind::Authors);
    EXPECT_EQ(CatalogueApp::rowsOf(app.authorList()), (std::vector<std::string>{"Zola|"}));
    EXPECT_EQ(CatalogueApp::selectedId(app.authorList()), 0);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(app.surnameBox())), "");
}

TEST_F(Windows, SelectingShowsLinksAndDropsDoWhatTheTableSays)
{
    fill();
    const int germinal = idOf(app.bookList(), "Germinal"), zola = idOf(app.authorList(), "Zola|Émile");
    ASSERT_GT(germinal, 0);
    ASSERT_GT(zola, 0);
    app.dropText(DropTarget::BookAuthors, "AA" + std::to_string(zola)); // no book selected
    EXPECT_TRUE(CatalogueApp::rowsOf(app.bookAuthors()).empty());

    ASSERT_TRUE(app.selectRow(app.bookList(), germinal));
    app.dropText(DropTarget::BookAuthors, "AA" + std::to_string(zola));
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookAuthors()), (std::vector<std::string>{"Zola Émile"}));
    app.dropText(DropTarget::BookAuthors, "AA" + std::to_string(zola)); // twice: refused
    EXPECT_EQ(answers.errors.size(), 1u);
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookAuthors()), (std::vector<std::string>{"Zola Émile"}));

    app.dropText(DropTarget::AuthorsTrash, "AA0");
    app.dropText(DropTarget::AuthorsTrash, "AAx");
    app.dropText(DropTarget::AuthorsTrash, "LA" + std::to_string(zola));
    EXPECT_EQ(CatalogueApp::rowsOf(app.authorList()).size(), 2u);
    app.dropText(DropTarget::AuthorsTrash, "AA" + std::to_string(zola)); // still has a book
    EXPECT_EQ(answers.errors.back(),
              "cet auteur est utilisé dans une table, supprimez ou modifiez les fiches livres qui s'y réfèrent");

    ASSERT_TRUE(app.selectRow(app.authorList(), zola));
    EXPECT_EQ(CatalogueApp::rowsOf(app.authorBooks()), (std::vector<std::string>{"Germinal"}));
    app.dropText(DropTarget::AuthorBooks, "LL" + std::to_string(idOf(app.bookList(), "Nana")));
    EXPECT_EQ(CatalogueApp::rowsOf(app.authorBooks()), (std::vector<std::string>{"Germinal", "Nana"}));

    // The book goes with its links; the author's list keeps showing it until refreshed.
    app.dropText(DropTarget::BooksTrash, "LL" + std::to_string(germinal));
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookList()), (std::vector<std::string>{"Nana"}));
    EXPECT_EQ(CatalogueApp::rowsOf(app.authorBooks()), (std::vector<std::string>{"Germinal", "Nana"}));
    EXPECT_EQ(app.library().booksOfAuthor(zola), (std::vector<BookRow>{{idOf(app.bookList(), "Nana"), "Nana"}}));
}

TEST_F(Windows, RenameDialogs)
{
    fill();
    ASSERT_TRUE(app.selectRow(app.bookList(), idOf(app.bookList(), "Nana")));
    answers.renameTo = "";
    app.renameSelected(WindowKind::Books); // emptied box: nothing changes
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookList()), (std::vector<std::string>{"Germinal", "Nana"}));
    answers.renameTo = "Au Bonheur des Dames";
    app.renameSelected(WindowKind::Books);
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookList()), (std::vector<std::string>{"Au Bonheur des Dames", "Germinal"}));
    ASSERT_TRUE(app.selectRow(app.authorList(), idOf(app.authorList(), "Zola|Émile")));
    answers.renameTo = "Zola-Aubert";
    app.renameSelected(WindowKind::Authors);
    EXPECT_EQ(answers.renames, (std::vector<std::string>{"Modification titre|Modifiez le titre et validez|Nana",
                                                         "Modification titre|Modifiez le titre et validez|Nana",
                                                         "Modification nom|Modifiez le nom et validez|Zola"}));
    EXPECT_EQ(CatalogueApp::rowsOf(app.authorList()), (std::vector<std::string>{"Hugo|", "Zola-Aubert|Émile"}));
}

TEST_F(Windows, OpeningAMissingFileLeavesOnlyTheMainWindow)
{
    newLibrary();
    answers.file = (dir / "absent.sqlite").string();
    EXPECT_FALSE(app.openLibraryCommand());
    EXPECT_FALSE(app.hasCatalogueWindows());
    EXPECT_FALSE(fs::exists(dir / "absent.sqlite"));
    answers.file = (dir / "Catalogue.sqlite").string();
    EXPECT_TRUE(app.openLibraryCommand());
    EXPECT_TRUE(app.hasCatalogueWindows());
}

TEST_F(Windows, ClosingAnyWindowQuits)
{
    newLibrary();
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    gboolean handled = FALSE;
    g_signal_emit_by_name(app.window(WindowKind::Publishers), "delete-event", event, &handled);
    gdk_event_free(event);
    EXPECT_EQ(quits, 1);
}

// Every event of a main list shows the entry's links, a click on the row already selected among
// them; a double-click renames, and Space (which GTK also takes as activating the row) does not.
TEST_F(Windows, ListsAnswerClicksAndDoubleClicksButNotSpace)
{
    fill();
    const int germinal = idOf(app.bookList(), "Germinal"), zola = idOf(app.authorList(), "Zola|Émile");
    app.library().linkAuthor(germinal, zola);
    click(app.bookList(), germinal);
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookAuthors()), (std::vector<std::string>{"Zola Émile"}));

    // Unlinked from the "Auteurs" side: "Livres" shows the old links until the book is clicked again.
    ASSERT_TRUE(app.selectRow(app.authorList(), zola));
    app.dropText(DropTarget::AuthorsTrash, "AL" + std::to_string(germinal));
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookAuthors()), (std::vector<std::string>{"Zola Émile"}));
    click(app.bookList(), germinal);
    EXPECT_EQ(CatalogueApp::rowsOf(app.bookAuthors()), std::vector<std::string>{});

    GtkWidget* books = app.window(WindowKind::Books);
    gtk_widget_grab_focus(GTK_WIDGET(app.bookList().view));
    focusWindow(books);
    sendKey(books, GDK_space);
    settle();
    EXPECT_EQ(answers.renames, std::vector<std::string>{});
    EXPECT_EQ(CatalogueApp::selectedId(app.bookList()), germinal);

    click(app.bookList(), germinal, 2);
    EXPECT_EQ(answers.renames, (std::vector<std::string>{"Modification titre|Modifiez le titre et validez|Germinal"}));
    EXPECT_TRUE(answers.errors.empty());
}

// A new library whose schema cannot be written (a full disk): one message, and the program is
// back to its main window alone, the library that was open being closed already.
TEST_F(Windows, NewLibraryThatCannotBeMadeLeavesNoCatalogue)
{
    newLibrary();
    answers.file = (dir / "Pleine").string();
    {
        const testing::DiskFault full({.writesFail = true});
        EXPECT_FALSE(app.newLibraryCommand());
    }
    EXPECT_EQ(answers.errors, (std::vector<std::string>{"database or disk is full"}));
    EXPECT_FALSE(app.hasCatalogueWindows());
    EXPECT_FALSE(app.library().isOpen());
}

// What the real open dialog shows and gives back: the proposed name in its name box, also when
// no such file exists, and that file when accepted with Enter. Nothing goes into the user's list
// of recently used files, and the chooser's saved way of showing names (its own setting, for
// every program) is left as the user had it.
TEST(FileDialog, OpenProposesItsNameAndKeepsNoHistory)
{
    ASSERT_TRUE(display()) << "no display";
    const platform::testing::TempFolder dir{"catalogue"};
    const fs::path recent = fs::path(g_get_user_data_dir()) / "recently-used.xbel";
    const auto contentOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(none)");
    };
    const std::string recentBefore = contentOf(recent);
    const fs::path chooserSettings = fs::path(g_get_user_config_dir()) / "gtk-2.0" / "gtkfilechooser.ini";
    const bool nameBoxSavedBefore = contentOf(chooserSettings).find("LocationMode=filename-entry") != std::string::npos;

    struct Seen {
        std::string nameBox = "(no name box)";
        int polls = 0;
    } seen;
    // Once the dialog is up: read the name box that has the keyboard, then press Enter in it.
    g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            auto* s = static_cast<Seen*>(data);
            GList* windows = gtk_window_list_toplevels();
            GtkWidget* dialog = nullptr;
            for (GList* w = windows; w; w = w->next)
                if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
                    dialog = GTK_WIDGET(w->data);
            g_list_free(windows);
            if (!dialog)
                return ++s->polls < 100;
            GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
            if (focus && GTK_IS_ENTRY(focus) && gtk_widget_get_mapped(focus)) {
                s->nameBox = gtk_entry_get_text(GTK_ENTRY(focus));
                gtk_widget_activate(focus);
            } else {
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            }
            return FALSE;
        },
        &seen);
    GtkPrompts prompts([] { return static_cast<GtkWindow*>(nullptr); });
    const std::optional<std::string> chosen = prompts.chooseFile(
        {false, "Choisissez le nom de votre bibliothèque", dir.path().string(), "MaBiliotheque.sqlite",
         "Bibliothèque (*.sqlite)|*.sqlite;|Tous les fichiers (*.*)|*.*"});
    EXPECT_EQ(seen.nameBox, "MaBiliotheque.sqlite");
    EXPECT_EQ(chosen, std::optional<std::string>((dir / "MaBiliotheque.sqlite").string()));
    EXPECT_FALSE(fs::exists(dir / "MaBiliotheque.sqlite"));
    EXPECT_EQ(contentOf(chooserSettings).find("LocationMode=filename-entry") != std::string::npos, nameBoxSavedBefore);

    // The list of recent files is written, when it is, once its manager says it changed.
    bool changed = false;
    GtkRecentManager* manager = gtk_recent_manager_get_default();
    const auto noteChange = +[](GtkRecentManager*, gpointer flag) { *static_cast<bool*>(flag) = true; };
    const gulong handler = g_signal_connect(manager, "changed", G_CALLBACK(noteChange), &changed);
    const guint wake = g_timeout_add(50, [](gpointer) -> gboolean { return TRUE; }, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (chosen && !changed && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, TRUE);
    g_source_remove(wake);
    g_signal_handler_disconnect(manager, handler);
    EXPECT_TRUE(!chosen || changed);
    EXPECT_EQ(contentOf(recent), recentBefore);
}

// The lists' model keeps the GtkTreeModel contract: rows by index and by path, texts then the
// id, nothing past the end, and no trust in another model's iterators.
TEST(RowModel, ListContract)
{
    GtkTreeModel* model = newRowModel(2, {{{"Zola", "Émile"}, 7}, {{"Hugo", ""}, 3}});
    GtkTreeModel* other = newRowModel(1, {{{"Nana"}, 1}});
    EXPECT_EQ(gtk_tree_model_get_n_columns(model), 3);
    EXPECT_EQ(gtk_tree_model_get_column_type(model, 1), G_TYPE_STRING);
    EXPECT_EQ(gtk_tree_model_get_column_type(model, 2), G_TYPE_INT);
    EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);

    GtkTreeIter row;
    ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &row, nullptr, 1));
    gchar* surname = nullptr;
    gchar* firstName = nullptr;
    gint id = 0;
    gtk_tree_model_get(model, &row, 0, &surname, 1, &firstName, 2, &id, -1);
    EXPECT_STREQ(surname, "Hugo");
    EXPECT_STREQ(firstName, "");
    EXPECT_EQ(id, 3);
    g_free(surname);
    g_free(firstName);
    GtkTreePath* path = gtk_tree_model_get_path(model, &row);
    gchar* where = gtk_tree_path_to_string(path);
    EXPECT_STREQ(where, "1");
    g_free(where);
    GtkTreeIter again;
    EXPECT_TRUE(gtk_tree_model_get_iter(model, &again, path));
    gtk_tree_path_free(path);
    EXPECT_FALSE(gtk_tree_model_iter_next(model, &again));
    EXPECT_FALSE(gtk_tree_model_iter_has_child(model, &row));
    EXPECT_FALSE(gtk_tree_model_iter_nth_child(model, &again, nullptr, 2));
    EXPECT_FALSE(gtk_tree_model_iter_nth_child(model, &again, &row, 0));

    GtkTreeIter foreign;
    ASSERT_TRUE(gtk_tree_model_get_iter_first(other, &foreign));
    EXPECT_EQ(gtk_tree_model_get_path(model, &foreign), nullptr);
    g_object_unref(other);
    g_object_unref(model);
}

} // namespace
} // namespace catalogue
