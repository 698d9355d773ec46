// UTF-8 as the model holds its texts: decoding with U+FFFD for bytes that are not UTF-8, and
// encoding. The game's text files are read as bytes, so a mod saved in another encoding reaches
// the model as it is; whatever must be UTF-8 on the way out goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace campaign {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The code point starting at `s[i]`, advancing `i` past it. A malformed sequence yields U+FFFD
// and advances past its longest valid-looking beginning only (at least one byte), so the bytes
// after it are decoded on their own.
char32_t nextCodePoint(std::string_view s, std::size_t& i);

// `c` (at most U+10FFFF, no surrogate) appended in UTF-8.
void appendUtf8(std::string& out, char32_t c);

bool isUtf8(std::string_view s);

// `s` with each malformed sequence replaced by U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view s);

} // namespace campaign
