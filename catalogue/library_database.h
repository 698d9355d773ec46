// The catalogue's library: one SQLite file of books, authors and publishers, its schema, and
// every read and change the windows make. Values from the user are always bound parameters.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace catalogue {

struct BookRow {
    int id = 0;
    std::string title; // titre
    bool operator==(const BookRow&) const = default;
};

struct AuthorRow {
    int id = 0;
    std::string surname;   // nom
    std::string firstName; // prenom; may be empty
    bool operator==(const AuthorRow&) const = default;
};

struct PublisherRow {
    int id = 0;
    std::string name; // nom
    bool operator==(const PublisherRow&) const = default;
};

// At most one open library. Every statement SQLite refuses is reported once, with SQLite's own
// message (the triggers' French messages among them). An operation made of several statements
// stops at the first refusal and rolls back what it had begun, so it either commits whole or
// leaves nothing pending. Texts are UTF-8.
class LibraryDatabase {
public:
    using ErrorReport = std::function<void(const std::string& message)>;

    // How long a statement waits for another program to let go of the file before it fails.
    static constexpr int defaultBusyTimeoutMs = 20000;

    explicit LibraryDatabase(ErrorReport report, int busyTimeoutMs = defaultBusyTimeoutMs);
    ~LibraryDatabase();
    LibraryDatabase(const LibraryDatabase&) = delete;
    LibraryDatabase& operator=(const LibraryDatabase&) = delete;

    // Closes any open library, then opens an existing file for reading and writing; never
    // creates one. Shows nothing on failure.
    bool openLibrary(const std::string& path);
    // Opens an existing empty file and lays down the five tables and five triggers, all or
    // nothing: when any of them is refused, no library is left open and the result is false.
    bool createLibrary(const std::string& path);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    std::vector<BookRow> listBooks();
    std::vector<AuthorRow> listAuthors();
    std::vector<PublisherRow> listPublishers();
    std::vector<AuthorRow> authorsOfBook(int bookId);
    std::vector<PublisherRow> publishersOfBook(int bookId);
    std::vector<BookRow> booksOfAuthor(int authorId);
    std::vector<BookRow> booksOfPublisher(int publisherId);

    void addBook(const std::string& title);
    void addAuthor(const std::string& surname, const std::string& firstName);
    void addPublisher(const std::string& name);
    void linkAuthor(int bookId, int authorId);
    void linkPublisher(int bookId, int publisherId);
    void renameBook(int bookId, const std::string& title);
    void renameAuthor(int authorId, const std::string& surname);
    void renamePublisher(int publisherId, const std::string& name);
    void deleteAuthor(int authorId);
    void deletePublisher(int publisherId);
    void unlinkAuthor(int bookId, int authorId);
    void unlinkPublisher(int bookId, int publisherId);
    // The book's links and the book, in one transaction.
    void deleteBook(int bookId);

private:
    ErrorReport report_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
};

// The statements that create a new library, in the order they run (tables, then triggers).
const std::vector<std::string>& schemaStatements();

} // namespace catalogue
