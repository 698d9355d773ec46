// The library file: its schema, what the triggers and unique keys refuse, the reads, opening, busy files.
#include "catalogue/library_database.h"
#include "catalogue/tests/faulty_disk.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace catalogue {

// Internal, so the other test files linked into the same program may print these rows their own way.
static void PrintTo(const BookRow& b, std::ostream* out) { *out << "{" << b.id << ", \"" << b.title << "\"}"; }
static void PrintTo(const AuthorRow& a, std::ostream* out)
{
    *out << "{" << a.id << ", \"" << a.surname << "\", \"" << a.firstName << "\"}";
}
static void PrintTo(const PublisherRow& p, std::ostream* out) { *out << "{" << p.id << ", \"" << p.name << "\"}"; }

namespace {

namespace fs = std::filesystem;

// These texts are raised by the library's own triggers and are compared whole, so a change of
// wording in the schema has to be made here too.
const std::string titleRefused = "le titre de ce livre est erroné";
const std::string surnameRefused = "le nom de cet auteur est erroné";
const std::string publisherNameRefused = "le nom de cet éditeur est erroné";
const std::string authorInUse =
    "cet auteur est utilisé dans une table, supprimez ou modifiez les fiches livres qui s'y réfèrent";
const std::string publisherInUse =
    "cet éditeur est utilisé dans une table, supprimez ou modifiez les fiches livres qui s'y réfèrent";
// These come from SQLite itself, which names the table and columns of the unique key that was
// violated. They show which key refused the row.
const std::string titleTaken = "UNIQUE constraint failed: livres.titre";
const std::string authorTaken = "UNIQUE constraint failed: auteurs.nom, auteurs.prenom";
const std::string publisherTaken = "UNIQUE constraint failed: editeurs.nom";
const std::string authorLinkTaken = "UNIQUE constraint failed: livres_auteurs.id_livre, livres_auteurs.id_auteur";
const std::string publisherLinkTaken =
    "UNIQUE constraint failed: livres_editeurs.id_livre, livres_editeurs.id_editeur";

using Messages = std::vector<std::string>;
using Cell = std::optional<std::string>; // nullopt is SQL NULL
using Rows = std::vector<std::vector<Cell>>;

// A connection of its own, to look at the file the way another program would. Only constant SQL.
class RawConnection {
public:
    // Read-only by default, so looking at a file cannot change it. No creation flag is passed
    // either: a missing file is reported as a test failure instead of appearing empty.
    explicit RawConnection(const std::string& path, int flags = SQLITE_OPEN_READONLY)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed in both cases.
    // The close succeeds because rows() finalizes its statement before it returns.
    ~RawConnection() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Runs one statement and copies every cell as text, so the result stays valid after the
    // statement and the connection are gone. A failure is recorded in the running test and the
    // rows read so far are returned.
    Rows rows(const char* sql)
    {
        Rows out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto& row = out.emplace_back();
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The text is fetched before its length because sqlite3_column_bytes then counts
                // the bytes of that same text form. A null pointer is kept apart from an empty
                // string: it becomes nullopt, the NULL of the table.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                row.push_back(text ? Cell(std::string(text, std::size_t(sqlite3_column_bytes(s, c)))) : std::nullopt);
            }
        }
        // The loop ends on any code other than a row, and only SQLITE_DONE means that the rows
        // were read to the end.
        if (rc != SQLITE_DONE)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(s);
        return out;
    }
    // Accepts several statements separated by semicolons and stops at the first that fails.
    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

using Links = std::vector<std::pair<int, int>>;

// Reads two integer columns as pairs. Neither may be NULL, since both cells are dereferenced
// unchecked. The connection lives only for this call, so it holds no lock on the file afterwards.
Links links(const std::string& path, const char* sql)
{
    Links out;
    for (const auto& row : RawConnection(path).rows(sql))
        out.emplace_back(std::stoi(*row.at(0)), std::stoi(*row.at(1)));
    return out;
}

// Whether this process still has the file open: the way to see that a connection was really closed.
bool heldOpen(const fs::path& file)
{
    // The links under /proc show resolved paths, so the file's own path is resolved before
    // comparing. The file must exist, or canonical() throws.
    const fs::path target = fs::canonical(file);
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // A descriptor may vanish while the folder is being walked. The error is then swallowed,
        // and the empty path that comes back cannot equal the target.
        if (fs::read_symlink(fd.path(), ec) == target)
            return true;
    }
    return false;
}

// The stream is a temporary, so the file is written and closed when the statement ends, before a
// caller opens it with SQLite. Existing content is replaced.
void writeFile(const fs::path& file, const std::string& content) { std::ofstream(file, std::ios::binary) << content; }

class LibraryDatabaseFiles : public ::testing::Test {
protected:
    void TearDown() override { db.close(); }
    // An existing empty file, which is what the program is given to make a new library in.
    std::string emptyFile(const std::string& name)
    {
        const fs::path file = dir / name;
        writeFile(file, "");
        return file.string();
    }

    // Members are destroyed in reverse order: the database goes before the message list its
    // callback writes to, and before the folder that holds its file.
    platform::testing::TempFolder temp{"catalogue"};
    const fs::path dir = temp.path();
    Messages messages;
    LibraryDatabase db{[this](const std::string& m) { messages.push_back(m); }};
};

// Adds a freshly created, still empty library at `path`, open in `db`. The tests built on it start
// with no messages, so whatever the list holds later comes from the test itself.
class LibraryDatabaseTables : public LibraryDatabaseFiles {
protected:
    void SetUp() override
    {
        LibraryDatabaseFiles::SetUp();
        path = emptyFile("bibliotheque.db");
        ASSERT_TRUE(db.createLibrary(path));
        ASSERT_EQ(messages, Messages{});
    }
    std::string path;
};

// Puts nothing between the fragments, so each one has to bring its own spaces. SQLite keeps the
// text of a statement as it was written, and the comparison below is exact to the blank.
std::string joined(std::initializer_list<const char*> fragments)
{
    std::string sql;
    for (const char* f : fragments)
        sql += f;
    return sql;
}

// The text a trigger is created with, up to and including its final "END".
std::string triggerUpToEnd(const char* name, const char* timingAndTable, const char* when, const char* then)
{
    return joined(
        {"CREATE TRIGGER ", name, " ", timingAndTable, "BEGIN ", "  SELECT CASE ", when, then, "  END; ", "END"});
}

// Checks the schema twice: the statements the class gives out, and what SQLite has recorded in the
// file after running them. An additional table, index or trigger would lengthen the second list
// and fail the test.
TEST_F(LibraryDatabaseTables, NewLibraryHoldsTheFiveTablesAndFiveTriggersOnly)
{
    const std::vector<std::string> tables = {
        joined({"CREATE TABLE livres  (id INTEGER PRIMARY KEY,", "titre TEXT NOT NULL COLLATE NOCASE,",
                "UNIQUE(titre))"}),
        joined({"CREATE TABLE auteurs (id INTEGER PRIMARY KEY,", "nom TEXT NOT NULL COLLATE NOCASE,",
                "prenom TEXT COLLATE NOCASE,", "UNIQUE(nom, prenom))"}),
        joined({"CREATE TABLE editeurs(id INTEGER PRIMARY KEY,", "nom TEXT NOT NULL,", "UNIQUE(nom))"}),
        joined({"CREATE TABLE livres_auteurs (id_livre INTEGER,", "id_auteur INTEGER,", "UNIQUE(id_livre,id_auteur))"}),
        joined({"CREATE TABLE livres_editeurs(id_livre INTEGER,", "id_editeur INTEGER,",
                "UNIQUE(id_livre,id_editeur))"}),
    };
    // The doubled apostrophe in "s''y" is how SQL writes one apostrophe inside a literal; the
    // message shown has a single one, as in authorInUse.
    const std::vector<std::string> triggers = {
        triggerUpToEnd("livre_insert_trg", "BEFORE INSERT ON livres ", "    WHEN LENGTH(NEW.titre)<=0 ",
                       "    THEN RAISE(ABORT, 'le titre de ce livre est erroné') "),
        triggerUpToEnd("auteur_insert_trg", "BEFORE INSERT ON auteurs ", "    WHEN LENGTH(NEW.nom)<=0 ",
                       "    THEN RAISE(ABORT, 'le nom de cet auteur est erroné') "),
        triggerUpToEnd("editeur_insert_trg", "BEFORE INSERT ON editeurs ", "    WHEN LENGTH(NEW.nom)<=0 ",
                       "    THEN RAISE(ABORT, 'le nom de cet éditeur est erroné') "),
        triggerUpToEnd("auteur_delete_trg", "BEFORE DELETE ON auteurs ",
                       "    WHEN (SELECT COUNT(id_auteur) FROM livres_auteurs WHERE id_auteur=OLD.id) > 0 ",
                       "    THEN RAISE(ABORT, 'cet auteur est utilisé dans une table, supprimez ou modifiez les "
                       "fiches livres qui s''y réfèrent') "),
        triggerUpToEnd("editeur_delete_trg", "BEFORE DELETE ON editeurs ",
                       "    WHEN (SELECT COUNT(id_editeur) FROM livres_editeurs WHERE id_editeur=OLD.id) > 0 ",
                       "    THEN RAISE(ABORT, 'cet éditeur est utilisé dans une table, supprimez ou modifiez les "
                       "fiches livres qui s''y réfèrent') "),
    };
    // SQLite keeps a trigger's text up to its END and drops the "; " that closes the statement.
    std::vector<std::string> created = tables;
    for (const std::string& t : triggers)
        created.push_back(t + "; ");
    EXPECT_EQ(schemaStatements(), created);

    // Builds one line of sqlite_master; passing nullopt as the last argument stands for an entry
    // without SQL text.
    const auto row = [](const char* type, const char* name, const char* tbl, Cell sql) {
        return std::vector<Cell>{type, name, tbl, std::move(sql)};
    };
    // The unique indexes are SQLite's own, made for the UNIQUE clauses; they have no text.
    const Rows expected = {
        row("table", "livres", "livres", tables[0]),
        row("index", "sqlite_autoindex_livres_1", "livres", std::nullopt),
        row("table", "auteurs", "auteurs", tables[1]),
        row("index", "sqlite_autoindex_auteurs_1", "auteurs", std::nullopt),
        row("table", "editeurs", "editeurs", tables[2]),
        row("index", "sqlite_autoindex_editeurs_1", "editeurs", std::nullopt),
        row("table", "livres_auteurs", "livres_auteurs", tables[3]),
        row("index", "sqlite_autoindex_livres_auteurs_1", "livres_auteurs", std::nullopt),
        row("table", "livres_editeurs", "livres_editeurs", tables[4]),
        row("index", "sqlite_autoindex_livres_editeurs_1", "livres_editeurs", std::nullopt),
        row("trigger", "livre_insert_trg", "livres", triggers[0]),
        row("trigger", "auteur_insert_trg", "auteurs", triggers[1]),
        row("trigger", "editeur_insert_trg", "editeurs", triggers[2]),
        row("trigger", "auteur_delete_trg", "auteurs", triggers[3]),
        row("trigger", "editeur_delete_trg", "editeurs", triggers[4]),
    };
    RawConnection raw(path);
    // Ordering by rowid gives the order of creation, so the sequence is checked as well. An index
    // comes right after its table because SQLite makes it while running that CREATE TABLE.
    EXPECT_EQ(raw.rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"), expected);
    EXPECT_EQ(raw.rows("PRAGMA encoding"), Rows{{Cell("UTF-8")}});

    EXPECT_EQ(db.listBooks(), std::vector<BookRow>{});
    EXPECT_EQ(db.listAuthors(), std::vector<AuthorRow>{});
    EXPECT_EQ(db.listPublishers(), std::vector<PublisherRow>{});
    EXPECT_EQ(messages, Messages{});
}

// Making a library over an existing one: the first refusal is shown, nothing of the schema goes
// in, no library is left open, and the books already there are not touched.
TEST_F(LibraryDatabaseTables, CreatingOverALibraryChangesNothing)
{
    // A book is added first so that the end of the test can tell an untouched library from one
    // that was emptied and made again.
    db.addBook("Candide");
    EXPECT_FALSE(db.createLibrary(path));
    EXPECT_EQ(messages, Messages{"table livres already exists"});
    EXPECT_FALSE(db.isOpen());
    messages.clear();
    // The refused creation closed the library, so it has to be opened again before its books can
    // be read.
    ASSERT_TRUE(db.openLibrary(path));
    EXPECT_EQ(db.listBooks(), (std::vector<BookRow>{{1, "Candide"}}));
    EXPECT_EQ(messages, Messages{});
}

// A full disk: the schema cannot go in, one message says why, and no library is left open
// whose every list would only report missing tables.
TEST_F(LibraryDatabaseFiles, FullDiskCreatesNoLibrary)
{
    const std::string path = emptyFile("pleine.db");
    {
        // The guard comes before the creation because its constructor also installs the faulty
        // file system on first use, and a connection keeps the file system it was opened with. The
        // closing brace disarms the fault before the second attempt.
        const testing::DiskFault full({.writesFail = true});
        EXPECT_FALSE(db.createLibrary(path));
    }
    EXPECT_EQ(messages, Messages{"database or disk is full"});
    EXPECT_FALSE(db.isOpen());
    // A length of zero shows that no part of the schema reached the file.
    EXPECT_EQ(fs::file_size(path), 0u);

    // With room again the same file takes the whole schema.
    messages.clear();
    ASSERT_TRUE(db.createLibrary(path));
    EXPECT_EQ(db.listBooks(), std::vector<BookRow>{});
    // Ten is five tables and five triggers; the automatic indexes have a type of their own and are
    // not counted.
    EXPECT_EQ(RawConnection(path).rows("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'trigger')"),
              Rows{{Cell("10")}});
    EXPECT_EQ(messages, Messages{});
}

// The whole library after a case: the lists through the class, the link tables straight from
// the file (a book's links can outlive it, and only the tables show that).
struct Snapshot {
    // The order of the members matters, as some cases below fill them by position: books, authors,
    // publishers, author links, publisher links. The empty defaults let the other cases name only
    // the lists that hold something.
    std::vector<BookRow> books{};
    std::vector<AuthorRow> authors{};
    std::vector<PublisherRow> publishers{};
    Links authorLinks{};
    Links publisherLinks{};
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "books " << ::testing::PrintToString(s.books) << "\n  authors " << ::testing::PrintToString(s.authors)
         << "\n  publishers " << ::testing::PrintToString(s.publishers) << "\n  author links "
         << ::testing::PrintToString(s.authorLinks) << "\n  publisher links "
         << ::testing::PrintToString(s.publisherLinks);
}

// One row of the table below: what is done to an empty library, the messages it must cause in
// order, and the full content afterwards. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct EdgeCase {
    const char* name;
    std::function<void(LibraryDatabase&)> act;
    Messages messages;
    Snapshot after;
};

// Without this, GoogleTest would print the raw bytes of the struct for a failing case.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class LibraryDatabaseCase : public LibraryDatabaseTables, public ::testing::WithParamInterface<EdgeCase> {};

// Runs the action on a new library, takes a snapshot, and only then compares. The messages are
// compared after the reads, so a list that fails to load is noticed too.
TEST_P(LibraryDatabaseCase, RefusesOrKeeps)
{
    GetParam().act(db);
    const Snapshot now{db.listBooks(), db.listAuthors(), db.listPublishers(),
                       links(path, "SELECT id_livre, id_auteur FROM livres_auteurs ORDER BY 1, 2"),
                       links(path, "SELECT id_livre, id_editeur FROM livres_editeurs ORDER BY 1, 2")};
    // Reads come after the case, so a transaction the case left open shows up here too.
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(now, GetParam().after);
}

using D = LibraryDatabase;

// A book, an author and a publisher, linked: the start of every deletion case.
void linkedTrio(D& db)
{
    // In a new library each of the three gets id 1, which is what the two links and the cases that
    // call this rely on.
    db.addBook("Candide");
    db.addAuthor("Voltaire", "");
    db.addPublisher("Folio");
    db.linkAuthor(1, 1);
    db.linkPublisher(1, 1);
}

// Every case starts from its own empty library, so ids count from 1 within the case. A refused
// insertion uses up no id that a case depends on. An empty last pair of braces means that the
// library must still be empty.
const EdgeCase edgeCases[] = {
    {"EmptyTitleInAnEmptyLibrary", [](D& db) { db.addBook(""); }, {titleRefused}, {}},
    {"EmptyTitleAmongBooks", [](D& db) { db.addBook("Candide"); db.addBook(""); }, {titleRefused},
     {.books = {{1, "Candide"}}}},
    {"EmptySurnameWithAFirstName", [](D& db) { db.addAuthor("", "Victor"); }, {surnameRefused}, {}},
    {"EmptySurnameAndFirstName", [](D& db) { db.addAuthor("", ""); }, {surnameRefused}, {}},
    {"EmptySurnameAmongAuthors", [](D& db) { db.addAuthor("Hugo", "Victor"); db.addAuthor("", "Victor"); },
     {surnameRefused}, {.authors = {{1, "Hugo", "Victor"}}}},
    {"EmptyPublisherNameInAnEmptyLibrary", [](D& db) { db.addPublisher(""); }, {publisherNameRefused}, {}},
    {"EmptyPublisherNameAmongPublishers", [](D& db) { db.addPublisher("Zulma"); db.addPublisher(""); },
     {publisherNameRefused}, {.publishers = {{1, "Zulma"}}}},
    {"EmptyFirstNameAccepted", [](D& db) { db.addAuthor("Hugo", ""); }, {}, {.authors = {{1, "Hugo", ""}}}},
    // Two NULL first names would not clash: the refusal shows the empty one is stored as text.
    {"SameSurnameWithoutFirstNameTwice", [](D& db) { db.addAuthor("Hugo", ""); db.addAuthor("Hugo", ""); },
     {authorTaken}, {.authors = {{1, "Hugo", ""}}}},
    {"SameAuthorInOtherCase", [](D& db) { db.addAuthor("Hugo", "Victor"); db.addAuthor("HUGO", "victor"); },
     {authorTaken}, {.authors = {{1, "Hugo", "Victor"}}}},
    {"SameSurnameOtherFirstName", [](D& db) { db.addAuthor("Hugo", "Adèle"); db.addAuthor("Hugo", "Victor"); }, {},
     {.authors = {{1, "Hugo", "Adèle"}, {2, "Hugo", "Victor"}}}},
    {"TitleInOtherCase", [](D& db) { db.addBook("les misérables"); db.addBook("Les Misérables"); }, {titleTaken},
     {.books = {{1, "les misérables"}}}},
    {"PublisherInOtherCaseIsAnother", [](D& db) { db.addPublisher("Gallimard"); db.addPublisher("gallimard"); }, {},
     {.publishers = {{1, "Gallimard"}, {2, "gallimard"}}}},
    {"BooksSortIgnoringCase",
     [](D& db) {
         // Added in an order that is not the expected one. A comparison by bytes would give
         // Antigone, Zadig, candide, because capitals come before small letters; the expected
         // order puts candide in the middle.
         db.addBook("candide");
         db.addBook("Zadig");
         db.addBook("Antigone");
     },
     {}, {.books = {{3, "Antigone"}, {1, "candide"}, {2, "Zadig"}}}},
    {"AuthorsSortIgnoringCase",
     [](D& db) {
         // By bytes "de Gaulle" would come last, after Hugo; ignoring case it falls between Balzac
         // and Hugo.
         db.addAuthor("Hugo", "");
         db.addAuthor("de Gaulle", "");
         db.addAuthor("Balzac", "");
     },
     {}, {.authors = {{3, "Balzac", ""}, {2, "de Gaulle", ""}, {1, "Hugo", ""}}}},
    {"PublishersSortByCodePoint", [](D& db) { db.addPublisher("actes sud"); db.addPublisher("Zulma"); }, {},
     {.publishers = {{2, "Zulma"}, {1, "actes sud"}}}},
    {"LinkedAuthorIsKept", [](D& db) { linkedTrio(db); db.deleteAuthor(1); }, {authorInUse},
     {{{1, "Candide"}}, {{1, "Voltaire", ""}}, {{1, "Folio"}}, {{1, 1}}, {{1, 1}}}},
    {"UnlinkedAuthorIsDeleted",
     [](D& db) {
         // The same deletion is tried on both sides of the unlinking: the first is refused with
         // the one expected message, the second passes. The publisher's link has to survive, as it
         // belongs to the other table.
         linkedTrio(db);
         db.deleteAuthor(1);
         db.unlinkAuthor(1, 1);
         db.deleteAuthor(1);
     },
     {authorInUse}, {{{1, "Candide"}}, {}, {{1, "Folio"}}, {}, {{1, 1}}}},
    {"AnotherAuthorsLinkDoesNotHold",
     [](D& db) {
         // The trigger counts the links of the author being deleted only. For author 2 that is 0,
         // so he goes although author 1 is still linked.
         linkedTrio(db);
         db.addAuthor("Hugo", "Victor");
         db.deleteAuthor(2);
     },
     {}, {{{1, "Candide"}}, {{1, "Voltaire", ""}}, {{1, "Folio"}}, {{1, 1}}, {{1, 1}}}},
    {"LinkedPublisherIsKept", [](D& db) { linkedTrio(db); db.deletePublisher(1); }, {publisherInUse},
     {{{1, "Candide"}}, {{1, "Voltaire", ""}}, {{1, "Folio"}}, {{1, 1}}, {{1, 1}}}},
    {"UnlinkedPublisherIsDeleted",
     [](D& db) {
         // The counterpart for publishers: refused while linked, accepted once unlinked, with the
         // author's link left alone.
         linkedTrio(db);
         db.deletePublisher(1);
         db.unlinkPublisher(1, 1);
         db.deletePublisher(1);
     },
     {publisherInUse}, {{{1, "Candide"}}, {{1, "Voltaire", ""}}, {}, {{1, 1}}, {}}},
    {"DeleteBookTakesItsLinksOnly",
     [](D& db) {
         // Both books share the author and the publisher. Links must be removed by the book's id:
         // removing them by author or publisher would also take the pairs (2, 1) that are expected
         // to remain.
         linkedTrio(db);
         db.addBook("Zadig");
         db.linkAuthor(2, 1);
         db.linkPublisher(2, 1);
         db.deleteBook(1);
     },
     {}, {{{2, "Zadig"}}, {{1, "Voltaire", ""}}, {{1, "Folio"}}, {{2, 1}}, {{2, 1}}}},
    {"LinkTwice",
     [](D& db) {
         // The repeated links are refused by the unique keys of the two link tables, one message
         // each, and a single pair stays in each table.
         linkedTrio(db);
         db.linkAuthor(1, 1);
         db.linkPublisher(1, 1);
     },
     {authorLinkTaken, publisherLinkTaken},
     {{{1, "Candide"}}, {{1, "Voltaire", ""}}, {{1, "Folio"}}, {{1, 1}}, {{1, 1}}}},
    {"UnlinkAPairThatIsNotLinked",
     [](D& db) {
         // Only (1, 1) is linked. Each call matches one half of that pair, so a deletion that
         // tested a single column would remove it. Removing nothing is no error, hence no message
         // is expected.
         linkedTrio(db);
         db.unlinkAuthor(1, 2);
         db.unlinkAuthor(2, 1);
         db.unlinkPublisher(1, 2);
         db.unlinkPublisher(2, 1);
     },
     {}, {{{1, "Candide"}}, {{1, "Voltaire", ""}}, {{1, "Folio"}}, {{1, 1}}, {{1, 1}}}},
    {"RenameToATakenName",
     [](D& db) {
         // Titles and surnames collide in any case, so "CANDIDE" and "hugo" are refused.
         // Publishers are compared exactly, so the taken name has to be repeated letter for
         // letter.
         db.addBook("Candide");
         db.addBook("Zadig");
         db.renameBook(2, "CANDIDE");
         db.addAuthor("Hugo", "");
         db.addAuthor("Balzac", "");
         db.renameAuthor(2, "hugo");
         // After the refusal publisher 2 must still read "Zulma": a rename that fails leaves the
         // old name in place.
         db.addPublisher("Folio");
         db.addPublisher("Zulma");
         db.renamePublisher(2, "Folio");
     },
     {titleTaken, authorTaken, publisherTaken},
     {.books = {{1, "Candide"}, {2, "Zadig"}},
      .authors = {{2, "Balzac", ""}, {1, "Hugo", ""}},
      .publishers = {{1, "Folio"}, {2, "Zulma"}}}},
    {"RenameChangesOneRowAndTheNameOnly",
     [](D& db) {
         // Each rename has a neighbour that must stay as it was, and "Victor" shows that renaming
         // an author keeps the first name. The renamed publisher sorts last because a small "a"
         // comes after a capital "F" by bytes.
         db.addBook("Candide");
         db.addBook("Zadig");
         db.renameBook(1, "Micromégas");
         db.addAuthor("Hugo", "Victor");
         db.addAuthor("Voltaire", "");
         db.renameAuthor(1, "Dumas");
         db.addPublisher("Folio");
         db.addPublisher("Zulma");
         db.renamePublisher(2, "actes sud");
     },
     {},
     {.books = {{1, "Micromégas"}, {2, "Zadig"}},
      .authors = {{1, "Dumas", "Victor"}, {2, "Voltaire", ""}},
      .publishers = {{1, "Folio"}, {2, "actes sud"}}}},
    {"TextsAreStoredVerbatim",
     [](D& db) {
         // Quotes and semicolons would end the literal or the statement if a name were pasted into
         // the SQL. Here they have to come back as plain text, with all the tables still readable
         // afterwards.
         db.addBook("x'); DROP TABLE livres; --");
         db.addBook("  blancs autour  ");
         db.addBook("provisoire");
         // The leading and trailing blanks must survive. They also decide the order: two blanks
         // sort before a blank followed by "L", and both come before "x", which gives the ids 2,
         // 3, 1.
         db.renameBook(3, R"( Le "Grand" Meaulnes; l'ami )");
         db.addAuthor("O'Neill\"; DROP TABLE auteurs; --", "'Eugene'");
         db.addPublisher("Zulma'); DELETE FROM editeurs; --");
         db.linkAuthor(1, 1);
     },
     {},
     {.books = {{2, "  blancs autour  "}, {3, R"( Le "Grand" Meaulnes; l'ami )"}, {1, "x'); DROP TABLE livres; --"}},
      .authors = {{1, "O'Neill\"; DROP TABLE auteurs; --", "'Eugene'"}},
      .publishers = {{1, "Zulma'); DELETE FROM editeurs; --"}},
      .authorLinks = {{1, 1}}}},
};

// The case's own name replaces the running number, so a failure names the case directly.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryDatabaseCase, ::testing::ValuesIn(edgeCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Reads the links from all four sides, with names entered in an order that differs from the sorted
// one, so a list in order of insertion or of id would be noticed.
TEST_F(LibraryDatabaseTables, ReadsThroughTheLinks)
{
    db.addBook("Zadig");
    db.addBook("candide");
    db.addBook("Odes");
    db.addAuthor("Voltaire", "");
    db.addAuthor("Hugo", "Victor");
    db.addAuthor("arouet", "François");
    db.addPublisher("Zulma");
    db.addPublisher("Folio");
    db.addPublisher("actes sud");
    // The authors of book 1 are linked in the order 1, 3, 2 and are expected as 3, 2, 1: neither
    // the links nor the ids set the order, only the surname does.
    for (auto [book, author] : Links{{1, 1}, {1, 3}, {1, 2}, {2, 1}})
        db.linkAuthor(book, author);
    for (auto [book, publisher] : Links{{1, 3}, {1, 1}, {2, 1}, {2, 2}})
        db.linkPublisher(book, publisher);
    ASSERT_EQ(messages, Messages{});

    EXPECT_EQ(db.authorsOfBook(1),
              (std::vector<AuthorRow>{{3, "arouet", "François"}, {2, "Hugo", "Victor"}, {1, "Voltaire", ""}}));
    EXPECT_EQ(db.authorsOfBook(2), (std::vector<AuthorRow>{{1, "Voltaire", ""}}));
    EXPECT_EQ(db.authorsOfBook(3), std::vector<AuthorRow>{});
    // Publishers sort by bytes in these lists as well: "Z" is 90 and "a" is 97, so Zulma precedes
    // actes sud.
    EXPECT_EQ(db.publishersOfBook(1), (std::vector<PublisherRow>{{1, "Zulma"}, {3, "actes sud"}}));
    EXPECT_EQ(db.publishersOfBook(2), (std::vector<PublisherRow>{{2, "Folio"}, {1, "Zulma"}}));
    EXPECT_EQ(db.publishersOfBook(3), std::vector<PublisherRow>{});
    EXPECT_EQ(db.booksOfAuthor(1), (std::vector<BookRow>{{2, "candide"}, {1, "Zadig"}}));
    EXPECT_EQ(db.booksOfAuthor(2), (std::vector<BookRow>{{1, "Zadig"}}));
    // An id that does not exist reads like an entry without links: an empty list and no message.
    EXPECT_EQ(db.booksOfAuthor(99), std::vector<BookRow>{});
    EXPECT_EQ(db.booksOfPublisher(1), (std::vector<BookRow>{{2, "candide"}, {1, "Zadig"}}));
    EXPECT_EQ(db.booksOfPublisher(2), (std::vector<BookRow>{{2, "candide"}}));
    EXPECT_EQ(db.booksOfPublisher(3), (std::vector<BookRow>{{1, "Zadig"}}));
    EXPECT_EQ(messages, Messages{});
}

// Files made by other means may hold a NULL first name.
TEST_F(LibraryDatabaseTables, NullFirstNameReadsAsEmpty)
{
    // The rows are written through a second connection because addAuthor() stores an empty first
    // name as text, not as NULL. That connection is a temporary and is closed before the reads
    // below.
    RawConnection(path, SQLITE_OPEN_READWRITE)
        .exec("INSERT INTO auteurs(nom, prenom) VALUES('Molière', NULL);"
              "INSERT INTO livres(titre) VALUES('Tartuffe');"
              "INSERT INTO livres_auteurs VALUES(1, 1);");
    EXPECT_EQ(db.listAuthors(), (std::vector<AuthorRow>{{1, "Molière", ""}}));
    EXPECT_EQ(db.authorsOfBook(1), (std::vector<AuthorRow>{{1, "Molière", ""}}));
    EXPECT_EQ(messages, Messages{});
}

// Neither call may make a file: even createLibrary() needs one that is already there. A missing
// file and a folder are both refused by the return value alone, without a message.
TEST_F(LibraryDatabaseFiles, OpenNeverCreatesAFile)
{
    const fs::path missing = dir / "absente.db";
    EXPECT_FALSE(db.openLibrary(missing.string()));
    EXPECT_FALSE(db.createLibrary(missing.string()));
    EXPECT_FALSE(db.openLibrary(dir.string()));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(messages, Messages{});
}

// SQLite here is built to read "file:" names as URIs, whose options could create the file, and
// "" or ":memory:" would give a database that is no file at all: each name is only a file name.
TEST_F(LibraryDatabaseFiles, NamesAreFileNamesOnly)
{
    // Relative names are looked up from here, so anything made from them shows up in the count below.
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back after the loop. The
    // checks inside the loop are EXPECT and not ASSERT, which would leave the test before that
    // happens.
    fs::current_path(dir);
    const std::string existing = emptyFile("bibliotheque.db");
    for (const std::string& name :
         {std::string(), std::string(":memory:"), "file:" + (dir / "faite.db").string() + "?mode=rwc",
          "file:" + existing}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(db.openLibrary(name));
        EXPECT_FALSE(db.isOpen());
    }
    fs::current_path(before);
    // The one entry is bibliotheque.db, made above; a second would mean that one of the names had
    // created a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    EXPECT_EQ(messages, Messages{});
}

TEST_F(LibraryDatabaseFiles, OpeningAnotherLibraryClosesTheFirst)
{
    const std::string first = emptyFile("premiere.db"), second = emptyFile("seconde.db");
    ASSERT_TRUE(db.createLibrary(first));
    db.addBook("Candide");
    ASSERT_TRUE(db.createLibrary(second));
    db.addBook("Zadig");
    // The lists could be right while the old connection was still open, so the process's own
    // descriptors are looked at instead.
    EXPECT_FALSE(heldOpen(first));

    ASSERT_TRUE(db.openLibrary(first));
    EXPECT_FALSE(heldOpen(second));
    EXPECT_EQ(db.listBooks(), (std::vector<BookRow>{{1, "Candide"}}));
    ASSERT_TRUE(db.openLibrary(second));
    EXPECT_EQ(db.listBooks(), (std::vector<BookRow>{{1, "Zadig"}}));

    // A failed open still lets go of the library that was open.
    EXPECT_FALSE(db.openLibrary((dir / "absente.db").string()));
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(heldOpen(second));

    {
        // No close() is called on this object: leaving the block must be enough for its destructor
        // to let go of the file.
        LibraryDatabase other([this](const std::string& m) { messages.push_back(m); });
        ASSERT_TRUE(other.openLibrary(first));
        EXPECT_EQ(other.listBooks().size(), 1u);
        EXPECT_TRUE(heldOpen(first));
    }
    EXPECT_FALSE(heldOpen(first));
    EXPECT_EQ(messages, Messages{});
}

TEST_F(LibraryDatabaseFiles, FileThatIsNotALibrary)
{
    const fs::path text = dir / "notes.txt";
    writeFile(text, std::string(2000, 'x') + "\nceci n'est pas une bibliothèque\n");
    // Opening succeeds because SQLite does not read the content until the first query. The refusal
    // therefore shows up in each of the three lists, which makes three equal messages.
    ASSERT_TRUE(db.openLibrary(text.string()));
    db.listBooks();
    db.listAuthors();
    db.listPublishers();
    EXPECT_EQ(messages, Messages(3, "file is not a database"));

    messages.clear();
    // To SQLite an empty file is a valid database without tables, so the message differs: each
    // list names the table it misses.
    ASSERT_TRUE(db.openLibrary(emptyFile("vide.db")));
    EXPECT_EQ(db.listBooks(), std::vector<BookRow>{});
    db.listAuthors();
    db.listPublishers();
    EXPECT_EQ(messages, (Messages{"no such table: livres", "no such table: auteurs", "no such table: editeurs"}));
}

// Late pages that cannot be read, first because the disk fails on them, then because they hold
// nothing: the rows before them stay, and the read's own refusal is shown, once.
TEST_F(LibraryDatabaseTables, ReadFailingPartWayIsShownOnce)
{
    std::vector<BookRow> all;
    // Numbering from 1001 to 1300 keeps four digits throughout, so the order of titles is the
    // order of insertion. At 110 bytes each they make 33 000 bytes, which fill several of SQLite's
    // usual 4096-byte pages; a failure can then strike after some rows were read.
    for (int i = 1; i <= 300; ++i) {
        std::string title = "Titre " + std::to_string(1000 + i) + std::string(100, '.');
        db.addBook(title);
        all.push_back({i, title});
    }
    ASSERT_EQ(db.listBooks(), all);
    // Closing drops the pages held in memory; otherwise the later reads might never reach the
    // damaged part of the file.
    db.close();

    int pageSize = 0;
    std::vector<int> lastLeaves; // of the title index, which the read walks, then of the table
    {
        RawConnection raw(path);
        pageSize = std::stoi(*raw.rows("PRAGMA page_size").at(0).at(0));
        // dbstat lists the pages of each table and index. The comparison in ORDER BY is 0 for the
        // index and 1 for the table, so the index's page comes first. The titles went in
        // ascending, so the highest leaf holds the end of the list.
        for (const auto& row : raw.rows("SELECT max(pageno) FROM dbstat WHERE pagetype = 'leaf' AND "
                                        "name IN ('livres', 'sqlite_autoindex_livres_1') GROUP BY name "
                                        "ORDER BY name = 'livres'"))
            lastLeaves.push_back(std::stoi(*row.at(0)));
    }
    ASSERT_EQ(lastLeaves.size(), 2u);
    // Opens the library anew, reads the books and checks that they are a true beginning of the
    // list: at least one row, fewer than all, none altered. The single expected message shows that
    // the failure is reported once.
    const auto readPartWay = [&](const std::string& message) {
        messages.clear();
        ASSERT_TRUE(db.openLibrary(path));
        const std::vector<BookRow> read = db.listBooks();
        db.close();
        EXPECT_GT(read.size(), 0u);
        ASSERT_LT(read.size(), all.size());
        EXPECT_EQ(read, std::vector<BookRow>(all.begin(), all.begin() + std::ptrdiff_t(read.size())));
        EXPECT_EQ(messages, Messages{message});
    };
    {
        // Pages are numbered from 1: with 4096-byte pages, page 5 starts at byte 16384. Only the
        // index's last page is made unreadable, as the read stops there.
        const sqlite3_int64 leaf = sqlite3_int64(lastLeaves[0] - 1) * pageSize;
        const testing::DiskFault unreadable({.unreadableFrom = leaf, .unreadableTo = leaf + pageSize});
        SCOPED_TRACE("disk error");
        readPartWay("disk I/O error");
    }
    {
        // Opening for both reading and writing keeps the rest of the file, where writing alone
        // would cut it to nothing. The block closes the stream before the library is read again.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        for (int page : lastLeaves) {
            file.seekp(std::streamoff(page - 1) * pageSize);
            // A page of zeros has no valid page type, so SQLite reports the file as malformed and
            // not as a disk error.
            file.write(std::string(std::size_t(pageSize), '\0').data(), pageSize);
        }
        ASSERT_TRUE(file.good());
    }
    SCOPED_TRACE("damaged pages");
    readPartWay("database disk image is malformed");
}

TEST_F(LibraryDatabaseFiles, WithoutALibraryNothingHappens)
{
    // Calls the reads and changes one after another. The reads must give empty lists, and no call
    // may produce a message, which is checked once at the end.
    const auto everything = [](D& d) {
        EXPECT_EQ(d.listBooks(), std::vector<BookRow>{});
        EXPECT_EQ(d.listAuthors(), std::vector<AuthorRow>{});
        EXPECT_EQ(d.listPublishers(), std::vector<PublisherRow>{});
        EXPECT_EQ(d.authorsOfBook(1), std::vector<AuthorRow>{});
        EXPECT_EQ(d.publishersOfBook(1), std::vector<PublisherRow>{});
        EXPECT_EQ(d.booksOfAuthor(1), std::vector<BookRow>{});
        EXPECT_EQ(d.booksOfPublisher(1), std::vector<BookRow>{});
        d.addBook("Candide");
        d.addAuthor("Voltaire", "");
        d.addPublisher("Folio");
        d.linkAuthor(1, 1);
        d.linkPublisher(1, 1);
        d.renameBook(1, "Zadig");
        d.renameAuthor(1, "Hugo");
        d.renamePublisher(1, "Zulma");
        d.unlinkAuthor(1, 1);
        d.unlinkPublisher(1, 1);
        d.deleteAuthor(1);
        d.deletePublisher(1);
        d.deleteBook(1);
    };
    // Run twice, because an object that never had a library and one whose library was closed must
    // behave alike. The further close() at the end must be harmless too.
    everything(db);
    ASSERT_TRUE(db.createLibrary(emptyFile("bibliotheque.db")));
    db.close();
    EXPECT_FALSE(db.isOpen());
    everything(db);
    db.close();
    EXPECT_EQ(messages, Messages{});
}

// Another program holds the file for a moment: a change waits for it instead of failing.
TEST_F(LibraryDatabaseTables, ChangeWaitsForABusyFile)
{
    // The latch makes sure that the other connection holds its lock before this thread tries to
    // write; without it the addition could slip in first and the test would show nothing.
    std::latch locked(1);
    std::jthread holder([&] {
        RawConnection other(path, SQLITE_OPEN_READWRITE);
        // EXCLUSIVE takes the lock at once, not at the first write, so the file is already held
        // when the latch opens.
        other.exec("BEGIN EXCLUSIVE; INSERT INTO livres(titre) VALUES('Premier');");
        locked.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    locked.wait();
    db.addBook("Second");
    // Joining first means that the other connection has committed and closed before the list is
    // read.
    holder.join();
    // The other program's book came first: this one was written only after the file was let go.
    EXPECT_EQ(db.listBooks(), (std::vector<BookRow>{{1, "Premier"}, {2, "Second"}}));
    EXPECT_EQ(messages, Messages{});
}

// Everything in the library as another program sees it, which is what is really committed. It
// waits only briefly: a connection stuck in its transaction would keep it out for good.
Snapshot committed(const std::string& path)
{
    LibraryDatabase reader([](const std::string& m) { ADD_FAILURE() << m; }, 100);
    EXPECT_TRUE(reader.openLibrary(path));
    // The lists come through the class and the links through connections of their own; all of them
    // only read, so they do not block each other.
    return {reader.listBooks(), reader.listAuthors(), reader.listPublishers(),
            links(path, "SELECT id_livre, id_auteur FROM livres_auteurs ORDER BY 1, 2"),
            links(path, "SELECT id_livre, id_editeur FROM livres_editeurs ORDER BY 1, 2")};
}

// A change that is to fail at its COMMIT, with the name its test is shown under.
struct BusyCommit {
    const char* name;
    std::function<void(LibraryDatabase&)> change;
};

void PrintTo(const BusyCommit& c, std::ostream* out) { *out << c.name; }

// Built on the fixture without a library, because the test needs an object of its own with a short
// wait; with the usual wait each case would take longer to give up.
class LibraryDatabaseBusyCommit : public LibraryDatabaseFiles, public ::testing::WithParamInterface<BusyCommit> {};

// Another program reads the file across the whole of a change, so its COMMIT waits and gives up.
// The change is rolled back and shown as failed; the next additions and changes then commit as
// they should, instead of joining a transaction nobody will commit (and losing everything when
// the library is closed), and the failed change never comes back.
TEST_P(LibraryDatabaseBusyCommit, RollsBackAndLeavesNothingPending)
{
    const std::string path = emptyFile("occupee.db");
    LibraryDatabase quick([this](const std::string& m) { messages.push_back(m); }, 100);
    ASSERT_TRUE(quick.createLibrary(path));
    linkedTrio(quick);
    // Author 2 and publisher 2 stay unlinked, so the deletion cases can use them without being
    // stopped by the triggers that protect linked entries.
    quick.addAuthor("Hugo", "Victor");
    quick.addPublisher("Zulma");
    ASSERT_EQ(messages, Messages{});
    const Snapshot before = committed(path);
    {
        RawConnection reader(path);
        // BEGIN alone takes no lock. The SELECT after it takes a shared one, and the open
        // transaction keeps it although the statement is finished. A writer can then prepare its
        // change but cannot commit until this reader is done.
        reader.exec("BEGIN");
        reader.rows("SELECT count(*) FROM livres");
        GetParam().change(quick);
        reader.exec("COMMIT");
    }
    // Exactly one message: the rollback must not add a second.
    EXPECT_EQ(messages, Messages{"database is locked"});
    // Read through a new connection, which would also be kept out if the failed change still held
    // its lock.
    EXPECT_EQ(committed(path), before);

    // Had the failed transaction stayed open, this book would join it and be lost on close().
    // Reading only after the close shows that it was committed by itself.
    quick.addBook("Zadig");
    quick.unlinkAuthor(9, 9); // a change that changes nothing
    quick.close();
    Snapshot expected = before;
    // Id 2 follows the only other book, and "Zadig" sorts after "Candide", so appending keeps the
    // expected order.
    expected.books.push_back({2, "Zadig"});
    EXPECT_EQ(committed(path), expected);
    EXPECT_EQ(messages, Messages{"database is locked"});
}

// Each change touches a row or link that exists in the prepared library, so it has something to
// write and a rollback that did not happen would show in the snapshot.
const BusyCommit busyCommits[] = {
    {"RenameBook", [](D& db) { db.renameBook(1, "Micromégas"); }},
    {"RenameAuthor", [](D& db) { db.renameAuthor(1, "Arouet"); }},
    {"RenamePublisher", [](D& db) { db.renamePublisher(1, "Gallimard"); }},
    {"DeleteBook", [](D& db) { db.deleteBook(1); }},
    {"DeleteAuthor", [](D& db) { db.deleteAuthor(2); }},
    {"DeletePublisher", [](D& db) { db.deletePublisher(2); }},
    {"UnlinkAuthor", [](D& db) { db.unlinkAuthor(1, 1); }},
    {"UnlinkPublisher", [](D& db) { db.unlinkPublisher(1, 1); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, LibraryDatabaseBusyCommit, ::testing::ValuesIn(busyCommits),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace catalogue
