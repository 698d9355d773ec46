// Drag payloads, and every row of the drop table against a real library.
#include "catalogue/drag_drop.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace catalogue {
namespace {

// A payload is a two-character code followed by a decimal id. The table pins down what parsing
// does with anything else: the code is whatever the first two characters are, and the id falls to
// 0 when no usable number follows.
TEST(DragPayload, MakeAndParse)
{
    EXPECT_EQ(makePayload("AA", 12), "AA12");
    struct Case {
        const char* text;
        const char* code;
        int id;
    };
    const Case cases[] = {
        {"AA12", "AA", 12},
        {"LL3\n", "LL", 3},    // another program's text may end in a line break
        {"EE7x9", "EE", 7},    // digits up to the first other character
        {"AA0", "AA", 0},
        {"AAx", "AA", 0},
        {"AA", "AA", 0},
        {"A", "A", 0},
        {"", "", 0},
        {"AA-5", "AA", 0},     // no sign
        {"AA 5", "AA", 0},     // no blank
        {"AA99999999999", "AA", 0}, // beyond any id
        {"AA2147483647", "AA", 2147483647},
    };
    // The payload text is added to a failure, since the line number is the same for all cases.
    for (const Case& c : cases) {
        const Payload p = parsePayload(c.text);
        EXPECT_EQ(p.code, c.code) << c.text;
        EXPECT_EQ(p.id, c.id) << c.text;
    }
}

// Gives each test its own library with two books, two authors and one publisher, not linked to
// each other. Ids follow the order of insertion from 1, which is why the tests can write them as
// literals.
class Drops : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist beforehand, because createLibrary() fills an existing file and
        // does not make one.
        std::ofstream(path, std::ios::trunc).close();
        ASSERT_TRUE(db.createLibrary(path));
        db.addBook("Germinal");      // book 1
        db.addBook("Nana");          // book 2
        db.addAuthor("Zola", "Émile"); // author 1
        db.addAuthor("Hugo", "Victor"); // author 2
        db.addPublisher("Fasquelle"); // publisher 1
        ASSERT_TRUE(errors.empty());
    }
    // The order of these members matters: the path is built from the folder, and the database
    // reports into the error list, so it is declared last and destroyed first.
    platform::testing::TempFolder temp{"catalogue"};
    const std::string path = (temp / "drops.sqlite").string();
    std::vector<std::string> errors;
    LibraryDatabase db{[this](const std::string& m) { errors.push_back(m); }};
};

// Runs the cases in order on one library, so accepted drops add up, and the lists are compared at
// the end. A refused drop must return Refresh::Nothing and also leave no trace there.
TEST_F(Drops, EachTargetTakesItsCodesOnly)
{
    struct Case {
        const char* what;
        DropTarget target;
        const char* text;
        Selections selected;
        Refresh refresh;
    };
    // The three numbers are the selected book, author and publisher; 0 means none is selected.
    const Selections none{}, book1{1, 0, 0}, author1{0, 1, 0}, publisher1{0, 0, 1};
    const Case cases[] = {
        {"author onto a book's authors", DropTarget::BookAuthors, "AA1", book1, Refresh::BookAuthors},
        {"...needs a selected book", DropTarget::BookAuthors, "AA1", none, Refresh::Nothing},
        {"book's author back onto the book's authors", DropTarget::BookAuthors, "LA1", book1, Refresh::Nothing},
        {"publisher onto a book's publishers", DropTarget::BookPublishers, "EE1", book1, Refresh::BookPublishers},
        {"book onto an author's books", DropTarget::AuthorBooks, "LL2", author1, Refresh::AuthorBooks},
        {"...needs a selected author", DropTarget::AuthorBooks, "LL2", none, Refresh::Nothing},
        {"book onto a publisher's books", DropTarget::PublisherBooks, "LL2", publisher1, Refresh::PublisherBooks},
        {"id 0", DropTarget::AuthorsTrash, "AA0", none, Refresh::Nothing},
        {"no id", DropTarget::AuthorsTrash, "AAx", none, Refresh::Nothing},
        {"a book's author on the authors' trash", DropTarget::AuthorsTrash, "LA1", book1, Refresh::Nothing},
        {"book trash without a selected book", DropTarget::BooksTrash, "LL2", none, Refresh::Nothing},
        {"text from elsewhere", DropTarget::BooksTrash, "hello", book1, Refresh::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handleDrop(db, c.target, c.text, c.selected), c.refresh) << c.what;
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(db.authorsOfBook(1), (std::vector<AuthorRow>{{1, "Zola", "Émile"}}));
    EXPECT_EQ(db.publishersOfBook(1), (std::vector<PublisherRow>{{1, "Fasquelle"}}));
    // Book 1 came from dropping the author on the book, book 2 from dropping the book on the
    // author: both directions write the same kind of link.
    EXPECT_EQ(db.booksOfAuthor(1), (std::vector<BookRow>{{1, "Germinal"}, {2, "Nana"}}));
    EXPECT_EQ(db.booksOfPublisher(1), (std::vector<BookRow>{{1, "Germinal"}, {2, "Nana"}}));
    // The full counts show that none of the refused trash drops deleted an entry.
    EXPECT_EQ(db.listAuthors().size(), 2u);
    EXPECT_EQ(db.listBooks().size(), 2u);
}

// The steps build on each other: an entry that is linked cannot be deleted, so each unlinking has
// to come before the deletion that follows it.
TEST_F(Drops, TrashesUnlinkAndDelete)
{
    handleDrop(db, DropTarget::BookAuthors, "AA1", {1, 0, 0});
    handleDrop(db, DropTarget::BookPublishers, "EE1", {1, 0, 0});
    // Linked twice: the library refuses it, the list is refreshed all the same.
    EXPECT_EQ(handleDrop(db, DropTarget::BookAuthors, "AA1", {1, 0, 0}), Refresh::BookAuthors);
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();

    // Still linked: the author stays, with the trigger's message.
    EXPECT_EQ(handleDrop(db, DropTarget::AuthorsTrash, "AA1", {}), Refresh::Authors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "cet auteur est utilisé dans une table, supprimez ou modifiez les fiches livres qui s'y réfèrent");
    errors.clear();

    // The payload names the author and the selection names the book, so only the link between them
    // goes. The author can then be deleted by the next drop.
    EXPECT_EQ(handleDrop(db, DropTarget::BooksTrash, "LA1", {1, 0, 0}), Refresh::BookAuthors);
    EXPECT_TRUE(db.authorsOfBook(1).empty());
    EXPECT_EQ(handleDrop(db, DropTarget::AuthorsTrash, "AA1", {}), Refresh::Authors);
    EXPECT_EQ(db.listAuthors(), (std::vector<AuthorRow>{{2, "Hugo", "Victor"}}));

    // Unlink from the other side: a book off the selected publisher.
    EXPECT_EQ(handleDrop(db, DropTarget::PublishersTrash, "EL1", {0, 0, 1}), Refresh::PublisherBooks);
    EXPECT_TRUE(db.publishersOfBook(1).empty());
    EXPECT_EQ(handleDrop(db, DropTarget::PublishersTrash, "EE1", {}), Refresh::Publishers);
    EXPECT_TRUE(db.listPublishers().empty());

    // The book named in the payload goes, whichever book is selected.
    handleDrop(db, DropTarget::AuthorBooks, "LL2", {0, 2, 0});
    EXPECT_EQ(handleDrop(db, DropTarget::BooksTrash, "LL2", {1, 0, 0}), Refresh::Books);
    EXPECT_EQ(db.listBooks(), (std::vector<BookRow>{{1, "Germinal"}}));
    EXPECT_TRUE(db.booksOfAuthor(2).empty());
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace catalogue
