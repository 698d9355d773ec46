// Drag payloads and the drop table.
#include "drag_drop.h"

#include <limits>

namespace catalogue {

// The code must be exactly two characters, because parsePayload splits the text at that fixed
// position: "LA" and 12 give "LA12".
std::string makePayload(std::string_view code, int id) { return std::string(code) + std::to_string(id); }

// Takes two characters as the code, then digits up to the first other character, so "LL42 x"
// yields LL and 42. Text dropped from elsewhere may have any form: without a digit in third place,
// as in "", "A" or "LL-5", the id stays 0, which handleDrop ignores.
Payload parsePayload(std::string_view text)
{
    Payload p;
    p.code = std::string(text.substr(0, 2));
    long long id = 0;
    for (std::size_t i = 2; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The range test follows each digit, so the 64-bit value stays far from overflow however
        // long the digit run is.
        id = id * 10 + (text[i] - '0');
        // No row has an id beyond the 32-bit range: such a text names nothing.
        if (id > std::numeric_limits<int>::max())
            return {p.code, 0};
    }
    p.id = int(id);
    return p;
}

// Pairs the dragged id with the selection of the target's window, makes the library call and
// returns which lists the caller must reload. A selection of 0 or less counts as none.
Refresh handleDrop(LibraryDatabase& library, DropTarget target, std::string_view text, const Selections& selected)
{
    const Payload p = parsePayload(text);
    if (p.id <= 0)
        return Refresh::Nothing;
    const int book = selected.book, author = selected.author, publisher = selected.publisher;
    switch (target) {
    case DropTarget::BooksTrash:
        // Every code on this trash needs a selected book, even the deletion, which names its own.
        if (book <= 0)
            return Refresh::Nothing;
        if (p.code == "LA") {
            library.unlinkAuthor(book, p.id);
            return Refresh::BookAuthors;
        }
        if (p.code == "LE") {
            library.unlinkPublisher(book, p.id);
            return Refresh::BookPublishers;
        }
        if (p.code == "LL") {
            library.deleteBook(p.id);
            return Refresh::Books;
        }
        return Refresh::Nothing;
    case DropTarget::AuthorsTrash:
        if (p.code == "AA") {
            library.deleteAuthor(p.id);
            return Refresh::Authors;
        }
        // Unlinking needs the selected author as the other half of the pair, whereas the deletion
        // above needs only the dragged id.
        if (p.code == "AL" && author > 0) {
            // The book comes first in link and unlink calls; here it is the dragged id, while on
            // the books trash it is the selection.
            library.unlinkAuthor(p.id, author);
            return Refresh::AuthorBooks;
        }
        return Refresh::Nothing;
    case DropTarget::PublishersTrash:
        if (p.code == "EE") {
            library.deletePublisher(p.id);
            return Refresh::Publishers;
        }
        if (p.code == "EL" && publisher > 0) {
            library.unlinkPublisher(p.id, publisher);
            return Refresh::PublisherBooks;
        }
        return Refresh::Nothing;
    case DropTarget::BookAuthors:
        if (p.code != "AA" || book <= 0)
            return Refresh::Nothing;
        library.linkAuthor(book, p.id);
        return Refresh::BookAuthors;
    case DropTarget::BookPublishers:
        if (p.code != "EE" || book <= 0)
            return Refresh::Nothing;
        library.linkPublisher(book, p.id);
        return Refresh::BookPublishers;
    case DropTarget::AuthorBooks:
        if (p.code != "LL" || author <= 0)
            return Refresh::Nothing;
        library.linkAuthor(p.id, author);
        return Refresh::AuthorBooks;
    case DropTarget::PublisherBooks:
        if (p.code != "LL" || publisher <= 0)
            return Refresh::Nothing;
        library.linkPublisher(p.id, publisher);
        return Refresh::PublisherBooks;
    }
    return Refresh::Nothing;
}

} // namespace catalogue
