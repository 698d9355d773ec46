// The library file: its schema, the two statement paths every operation goes through, and the operations.
#include "library_database.h"

#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

namespace catalogue {

namespace {

// A value to bind: a row id or a text from the user, never part of the SQL itself.
using Value = std::variant<int, std::string_view>;
using Values = std::initializer_list<Value>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* beginSql = "BEGIN";
constexpr const char* commitSql = "COMMIT";
constexpr const char* rollbackSql = "ROLLBACK";

constexpr const char* listBooksSql = "SELECT * FROM livres ORDER BY titre ";
constexpr const char* listAuthorsSql = "SELECT * FROM auteurs ORDER BY nom";
constexpr const char* listPublishersSql = "SELECT * FROM editeurs ORDER BY nom";
constexpr const char* authorsOfBookSql =
    "SELECT nom, prenom, auteurs.id FROM auteurs, livres_auteurs WHERE auteurs.id = id_auteur AND id_livre = ? "
    "ORDER BY nom";
constexpr const char* publishersOfBookSql =
    "SELECT nom, editeurs.id FROM editeurs, livres_editeurs WHERE editeurs.id = id_editeur AND id_livre = ? "
    "ORDER BY nom";
constexpr const char* booksOfAuthorSql =
    "SELECT titre, livres.id FROM livres, livres_auteurs WHERE livres.id = id_livre AND id_auteur = ? ORDER BY titre";
constexpr const char* booksOfPublisherSql =
    "SELECT titre, livres.id FROM livres, livres_editeurs WHERE livres.id = id_livre AND id_editeur = ? "
    "ORDER BY titre";

constexpr const char* addBookSql = "INSERT INTO livres(titre) VALUES(?)";
constexpr const char* addAuthorSql = "INSERT INTO auteurs(nom, prenom) VALUES(?, ?)";
constexpr const char* addPublisherSql = "INSERT INTO editeurs(nom) VALUES(?)";
constexpr const char* linkAuthorSql = "INSERT INTO livres_auteurs(id_livre, id_auteur) VALUES(?, ?)";
constexpr const char* linkPublisherSql = "INSERT INTO livres_editeurs(id_livre, id_editeur) VALUES(?, ?)";
constexpr const char* renameBookSql = "UPDATE livres SET titre=? WHERE id=?";
constexpr const char* renameAuthorSql = "UPDATE auteurs SET nom=? WHERE id=?";
constexpr const char* renamePublisherSql = "UPDATE editeurs SET nom=? WHERE id=?";
constexpr const char* deleteAuthorSql = "DELETE FROM auteurs WHERE id=?";
constexpr const char* deletePublisherSql = "DELETE FROM editeurs WHERE id=?";
constexpr const char* unlinkAuthorSql = "DELETE FROM livres_auteurs WHERE id_livre=? AND id_auteur=?";
constexpr const char* unlinkPublisherSql = "DELETE FROM livres_editeurs WHERE id_livre=? AND id_editeur=?";
constexpr const char* deleteBookAuthorsSql = "DELETE FROM livres_auteurs WHERE id_livre=?";
constexpr const char* deleteBookPublishersSql = "DELETE FROM livres_editeurs WHERE id_livre=?";
constexpr const char* deleteBookSql = "DELETE FROM livres WHERE id=?";

std::string trigger(std::string_view name, std::string_view timingAndTable, std::string_view when,
                    std::string_view then)
{
    std::string sql = "CREATE TRIGGER ";
    sql.append(name).append(" ").append(timingAndTable).append("BEGIN ").append("  SELECT CASE ");
    sql.append(when).append(then).append("  END; ").append("END; ");
    return sql;
}

bool bind(sqlite3_stmt* statement, int index, const Value& value)
{
    if (const int* number = std::get_if<int>(&value))
        return sqlite3_bind_int(statement, index, *number) == SQLITE_OK;
    const std::string_view text = std::get<std::string_view>(value);
    // data() of an empty view still points at something, so an empty text binds as '' and not NULL.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// The only place statements are made: a refusal, at preparation or while binding, is reported
// here and nowhere else. The bound texts must outlive the statement (SQLITE_STATIC).
Statement prepare(sqlite3* db, const LibraryDatabase::ErrorReport& report, const char* sql, Values values)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        report(sqlite3_errmsg(db));
        return nullptr;
    }
    int index = 1;
    for (const Value& value : values) {
        if (!bind(statement.get(), index++, value)) {
            report(sqlite3_errmsg(db));
            return nullptr;
        }
    }
    return statement;
}

// Hands every row to onRow. A refusal, at preparation or part way through the rows, is reported
// once; the caller keeps the rows it already has.
template <typename OnRow>
bool query(sqlite3* db, const LibraryDatabase::ErrorReport& report, const char* sql, Values values, OnRow onRow)
{
    const Statement statement = prepare(db, report, sql, values);
    if (!statement)
        return false;
    for (;;) {
        switch (sqlite3_step(statement.get())) {
        case SQLITE_ROW:
            onRow(statement.get());
            continue;
        case SQLITE_DONE:
            return true;
        default:
            report(sqlite3_errmsg(db));
            return false;
        }
    }
}

// Runs a change to its end; any refusal is reported once.
bool execute(sqlite3* db, const LibraryDatabase::ErrorReport& report, const char* sql, Values values = {})
{
    return query(db, report, sql, values, [](sqlite3_stmt*) {});
}

void rollBack(sqlite3* db, const LibraryDatabase::ErrorReport& report)
{
    // After a full disk or an I/O error SQLite has already rolled back by itself.
    if (!sqlite3_get_autocommit(db))
        execute(db, report, rollbackSql);
}

// Runs `steps` between "BEGIN" and "COMMIT". The first refused step (the COMMIT among them, when
// another program holds the file too long) is reported where it happens and the whole
// transaction is rolled back: a connection left inside it would take every later change into
// it, show them as done, and lose them all when the library is closed.
template <typename Steps>
bool inTransaction(sqlite3* db, const LibraryDatabase::ErrorReport& report, Steps steps)
{
    if (!execute(db, report, beginSql))
        return false;
    if (steps() && execute(db, report, commitSql))
        return true;
    rollBack(db, report);
    return false;
}

void executeInTransaction(sqlite3* db, const LibraryDatabase::ErrorReport& report, const char* sql, Values values)
{
    inTransaction(db, report, [&] { return execute(db, report, sql, values); });
}

// Byte length rather than the terminating zero, so a text reads back exactly as it was stored.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr)
        return {};
    return std::string(text, std::size_t(sqlite3_column_bytes(statement, column)));
}

// Every read sits in its own transaction so the lists it fills come from one state of the file.
template <typename Row, typename MakeRow>
std::vector<Row> readRows(sqlite3* db, const LibraryDatabase::ErrorReport& report, const char* sql, Values values,
                          MakeRow makeRow)
{
    std::vector<Row> rows;
    if (db == nullptr)
        return rows;
    inTransaction(db, report, [&] {
        return query(db, report, sql, values, [&](sqlite3_stmt* statement) { rows.push_back(makeRow(statement)); });
    });
    return rows;
}

BookRow bookFromIdTitle(sqlite3_stmt* s) { return BookRow{sqlite3_column_int(s, 0), columnText(s, 1)}; }
BookRow bookFromTitleId(sqlite3_stmt* s) { return BookRow{sqlite3_column_int(s, 1), columnText(s, 0)}; }
AuthorRow authorFromIdNames(sqlite3_stmt* s)
{
    return AuthorRow{sqlite3_column_int(s, 0), columnText(s, 1), columnText(s, 2)};
}
AuthorRow authorFromNamesId(sqlite3_stmt* s)
{
    return AuthorRow{sqlite3_column_int(s, 2), columnText(s, 0), columnText(s, 1)};
}
PublisherRow publisherFromIdName(sqlite3_stmt* s) { return PublisherRow{sqlite3_column_int(s, 0), columnText(s, 1)}; }
PublisherRow publisherFromNameId(sqlite3_stmt* s) { return PublisherRow{sqlite3_column_int(s, 1), columnText(s, 0)}; }

// With URIs switched on in the SQLite build, "file:..." would be parsed for options such as
// mode=rwc, and "" or ":memory:" would open a database that is not a file at all. A relative name
// led by "./" is the same file and is always taken literally.
std::string plainFileName(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    return "./" + path;
}

} // namespace

const std::vector<std::string>& schemaStatements()
{
    static const std::vector<std::string> statements = {
        "CREATE TABLE livres  (id INTEGER PRIMARY KEY,"
        "titre TEXT NOT NULL COLLATE NOCASE,"
        "UNIQUE(titre))",
        "CREATE TABLE auteurs (id INTEGER PRIMARY KEY,"
        "nom TEXT NOT NULL COLLATE NOCASE,"
        "prenom TEXT COLLATE NOCASE,"
        "UNIQUE(nom, prenom))",
        "CREATE TABLE editeurs(id INTEGER PRIMARY KEY,"
        "nom TEXT NOT NULL,"
        "UNIQUE(nom))",
        "CREATE TABLE livres_auteurs (id_livre INTEGER,"
        "id_auteur INTEGER,"
        "UNIQUE(id_livre,id_auteur))",
        "CREATE TABLE livres_editeurs(id_livre INTEGER,"
        "id_editeur INTEGER,"
        "UNIQUE(id_livre,id_editeur))",
        trigger("livre_insert_trg", "BEFORE INSERT ON livres ", "    WHEN LENGTH(NEW.titre)<=0 ",
                "    THEN RAISE(ABORT, 'le titre de ce livre est erroné') "),
        trigger("auteur_insert_trg", "BEFORE INSERT ON auteurs ", "    WHEN LENGTH(NEW.nom)<=0 ",
                "    THEN RAISE(ABORT, 'le nom de cet auteur est erroné') "),
        trigger("editeur_insert_trg", "BEFORE INSERT ON editeurs ", "    WHEN LENGTH(NEW.nom)<=0 ",
                "    THEN RAISE(ABORT, 'le nom de cet éditeur est erroné') "),
        trigger("auteur_delete_trg", "BEFORE DELETE ON auteurs ",
                "    WHEN (SELECT COUNT(id_auteur) FROM livres_auteurs WHERE id_auteur=OLD.id) > 0 ",
                "    THEN RAISE(ABORT, 'cet auteur est utilisé dans une table, supprimez ou modifiez les fiches "
                "livres qui s''y réfèrent') "),
        trigger("editeur_delete_trg", "BEFORE DELETE ON editeurs ",
                "    WHEN (SELECT COUNT(id_editeur) FROM livres_editeurs WHERE id_editeur=OLD.id) > 0 ",
                "    THEN RAISE(ABORT, 'cet éditeur est utilisé dans une table, supprimez ou modifiez les fiches "
                "livres qui s''y réfèrent') "),
    };
    return statements;
}

LibraryDatabase::LibraryDatabase(ErrorReport report, int busyTimeoutMs)
    : report_(std::move(report)), busyTimeoutMs_(busyTimeoutMs)
{
}

LibraryDatabase::~LibraryDatabase() { close(); }

bool LibraryDatabase::openLibrary(const std::string& path)
{
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(plainFileName(path).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when it fails; it still has to be closed.
        sqlite3_close(db);
        return false;
    }
    // Another program may be writing the same file; wait for it rather than fail at once.
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    db_ = db;
    return true;
}

bool LibraryDatabase::createLibrary(const std::string& path)
{
    if (!openLibrary(path))
        return false;
    const bool created = inTransaction(db_, report_, [this] {
        for (const std::string& statement : schemaStatements())
            if (!execute(db_, report_, statement.c_str()))
                return false;
        return true;
    });
    // A file without its schema is no library: every list would only report missing tables.
    if (!created)
        close();
    return created;
}

void LibraryDatabase::close()
{
    // Every statement is finalized by its owner before the call that made it returns, so nothing
    // keeps the connection alive here.
    sqlite3_close(db_);
    db_ = nullptr;
}

std::vector<BookRow> LibraryDatabase::listBooks()
{
    return readRows<BookRow>(db_, report_, listBooksSql, {}, bookFromIdTitle);
}

std::vector<AuthorRow> LibraryDatabase::listAuthors()
{
    return readRows<AuthorRow>(db_, report_, listAuthorsSql, {}, authorFromIdNames);
}

std::vector<PublisherRow> LibraryDatabase::listPublishers()
{
    return readRows<PublisherRow>(db_, report_, listPublishersSql, {}, publisherFromIdName);
}

std::vector<AuthorRow> LibraryDatabase::authorsOfBook(int bookId)
{
    return readRows<AuthorRow>(db_, report_, authorsOfBookSql, {bookId}, authorFromNamesId);
}

std::vector<PublisherRow> LibraryDatabase::publishersOfBook(int bookId)
{
    return readRows<PublisherRow>(db_, report_, publishersOfBookSql, {bookId}, publisherFromNameId);
}

std::vector<BookRow> LibraryDatabase::booksOfAuthor(int authorId)
{
    return readRows<BookRow>(db_, report_, booksOfAuthorSql, {authorId}, bookFromTitleId);
}

std::vector<BookRow> LibraryDatabase::booksOfPublisher(int publisherId)
{
    return readRows<BookRow>(db_, report_, booksOfPublisherSql, {publisherId}, bookFromTitleId);
}

void LibraryDatabase::addBook(const std::string& title)
{
    if (db_ != nullptr)
        execute(db_, report_, addBookSql, {title});
}

void LibraryDatabase::addAuthor(const std::string& surname, const std::string& firstName)
{
    if (db_ != nullptr)
        execute(db_, report_, addAuthorSql, {surname, firstName});
}

void LibraryDatabase::addPublisher(const std::string& name)
{
    if (db_ != nullptr)
        execute(db_, report_, addPublisherSql, {name});
}

void LibraryDatabase::linkAuthor(int bookId, int authorId)
{
    if (db_ != nullptr)
        execute(db_, report_, linkAuthorSql, {bookId, authorId});
}

void LibraryDatabase::linkPublisher(int bookId, int publisherId)
{
    if (db_ != nullptr)
        execute(db_, report_, linkPublisherSql, {bookId, publisherId});
}

void LibraryDatabase::renameBook(int bookId, const std::string& title)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, renameBookSql, {title, bookId});
}

void LibraryDatabase::renameAuthor(int authorId, const std::string& surname)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, renameAuthorSql, {surname, authorId});
}

void LibraryDatabase::renamePublisher(int publisherId, const std::string& name)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, renamePublisherSql, {name, publisherId});
}

void LibraryDatabase::deleteAuthor(int authorId)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, deleteAuthorSql, {authorId});
}

void LibraryDatabase::deletePublisher(int publisherId)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, deletePublisherSql, {publisherId});
}

void LibraryDatabase::unlinkAuthor(int bookId, int authorId)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, unlinkAuthorSql, {bookId, authorId});
}

void LibraryDatabase::unlinkPublisher(int bookId, int publisherId)
{
    if (db_ == nullptr)
        return;
    executeInTransaction(db_, report_, unlinkPublisherSql, {bookId, publisherId});
}

void LibraryDatabase::deleteBook(int bookId)
{
    if (db_ == nullptr)
        return;
    // The links go first: a book must not go while links to it stay.
    inTransaction(db_, report_, [&] {
        return execute(db_, report_, deleteBookAuthorsSql, {bookId}) &&
               execute(db_, report_, deleteBookPublishersSql, {bookId}) && execute(db_, report_, deleteBookSql, {bookId});
    });
}

} // namespace catalogue
