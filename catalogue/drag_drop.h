// What a drag between the catalogue's lists carries, and what each drop target does with it.
// No toolkit here: the windows hand over the dropped text and refresh what they are told to.
#pragma once

#include "library_database.h"

#include <string>
#include <string_view>

namespace catalogue {

// Two letters, the window where the drag started then the kind of entry carried, and the
// entry's id in decimal: "AA12" is author 12 dragged from the author list.
std::string makePayload(std::string_view code, int id);

struct Payload {
    std::string code; // the first two characters of the text (fewer when the text is shorter)
    int id = 0;       // the digits that follow; 0 when there are none or they overflow
};
Payload parsePayload(std::string_view text);

enum class DropTarget {
    BooksTrash,
    AuthorsTrash,
    PublishersTrash,
    BookAuthors,    // the list of the selected book's authors
    BookPublishers, // the list of the selected book's publishers
    AuthorBooks,    // the list of the selected author's books
    PublisherBooks, // the list of the selected publisher's books
};

// The selected id of the three main lists, 0 when none.
struct Selections {
    int book = 0;
    int author = 0;
    int publisher = 0;
};

// The list the window must refresh after a drop.
enum class Refresh {
    Nothing,
    BookAuthors,    // show the selected book's authors
    BookPublishers, // show the selected book's publishers
    Books,          // reload books
    Authors,        // reload authors
    AuthorBooks,    // show the selected author's books
    Publishers,     // reload publishers
    PublisherBooks, // show the selected publisher's books
};

// Runs the library change a drop of `text` on `target` stands for. A code the target does not
// take, an id of 0 or less, or a missing selection the target needs: nothing happens. The
// refresh is due whether or not the library accepted the change.
Refresh handleDrop(LibraryDatabase& library, DropTarget target, std::string_view text, const Selections& selected);

} // namespace catalogue
