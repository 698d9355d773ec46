// The catalogue windows in process, on a real display: the commands, Enter, the list handlers,
// renames and drops, with the questions answered by the test.
#include "catalogue/catalogue_app.h"

#include <gtest/gtest.h>

#include <deque>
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

class Windows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 0;
        ASSERT_TRUE(gtk_init_check(&argc, nullptr)) << "no display";
    }
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("catalogue_windows_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        app.setQuit([this] { ++quits; });
    }
    void TearDown() override { fs::remove_all(dir); }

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
                gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(list.store), &it, nullptr, gint(i));
                gint id = 0;
                gtk_tree_model_get(GTK_TREE_MODEL(list.store), &it, list.textColumns, &id, -1);
                return id;
            }
        return 0;
    }

    fs::path dir;
    Answers answers;
    CatalogueApp app{answers};
    int quits = 0;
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

} // namespace
} // namespace catalogue
