// The JSON text the command-line tools print.
#pragma once

#include "campaign/game_files.h"
#include "campaign/utf8.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace campaign {

// Where a text of the model was read: a game file, or none for the mod folder's name.
using Source = std::optional<GameFile>;

// A small JSON writer: objects and arrays with commas handled, strings escaped, two-space indent.
// Strings given with their source are made valid UTF-8 on the way, and the writer remembers where
// that took a U+FFFD; strings given alone go out byte for byte, made valid by their callers.
class Json {
public:
    std::string text;
    std::array<bool, gameFileCount> notUtf8Files{};
    bool notUtf8Folder = false;

    void open(char bracket) { value(); text += bracket; first_ = true; ++depth_; }
    void close(char bracket)
    {
        --depth_;
        if (!first_)
            newline();
        text += bracket;
        first_ = false;
    }
    Json& key(std::string_view k)
    {
        separate();
        quote(k);
        text += ": ";
        keyed_ = true;
        return *this;
    }
    void string(std::string_view s) { value(); quote(s); }
    void string(std::string_view s, Source from)
    {
        value();
        if (isUtf8(s)) {
            quote(s);
            return;
        }
        if (from)
            notUtf8Files[std::size_t(*from)] = true;
        else
            notUtf8Folder = true;
        quote(validUtf8(s));
    }
    void number(long long n)
    {
        value();
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
    void null() { value(); text += "null"; }
    void real(double d)
    {
        value();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", d);
        text += buffer;
    }

private:
    void newline() { text += '\n'; text.append(std::size_t(depth_) * 2, ' '); }
    void separate()
    {
        if (!first_)
            text += ',';
        newline();
        first_ = false;
    }
    void value()
    {
        if (keyed_)
            keyed_ = false;
        else if (depth_ > 0)
            separate();
    }
    // Runs of characters that need no escape go out in one piece each.
    void quote(std::string_view s)
    {
        text += '"';
        std::size_t plain = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            text.append(s.data() + plain, i - plain);
            plain = i + 1;
            switch (c) {
            case '"': text += "\\\""; break;
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\t': text += "\\t"; break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                text.append(escaped, sizeof escaped);
            }
            }
        }
        text.append(s.data() + plain, s.size() - plain);
        text += '"';
    }
    int depth_ = 0;
    bool first_ = true;
    bool keyed_ = false;
};

} // namespace campaign
