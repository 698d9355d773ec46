// What the game files' readers give back of a text field, as a rule the panels ask before they
// store: a key is one word, a one-word field has no separator in it, a free line keeps to its
// line, and a row of the campaign header is none of the lines the header's reader takes for its
// own values. Every reader drops the blanks around a value, so the value a field stores is the
// typed text without them.
#pragma once

#include <string>
#include <string_view>

namespace campaign {

enum class FieldKind {
    Key,          // a record's key: not empty; no blank, comma, semicolon, tab or line break
    Word,         // one word of a line (an AI label, a resource): no blank, comma, semicolon, tab or line break
    Line,         // the rest of a line: no semicolon (a comment to the reader), tab or line break
    HeaderOption, // a row of the campaign header: a line that is not empty and names no header value
};

// The typed text as the readers would give it back: without surrounding blanks.
std::string storedField(std::string_view typed);

// Why `value` (as storedField gives it) cannot be stored in a field of `kind`, naming the field
// by `label`; empty when it can.
std::string fieldRefusal(FieldKind kind, std::string_view label, std::string_view value);

} // namespace campaign
