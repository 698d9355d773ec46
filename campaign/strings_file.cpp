// Reading ".strings.bin" files word by word, and writing the region names file back.
#include "campaign/strings_file.h"

#include "campaign/game_files.h"
#include "platform/file_io.h"

#include <cstddef>
#include <limits>

namespace campaign {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Every read is checked against the end first, so no file, however short or odd in length, is
// ever read past its last whole word.
class WordReader {
public:
    explicit WordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool hasWord() const { return bytes_.size() - pos_ >= 2; }
    std::uint16_t word()
    {
        const std::uint16_t w = std::uint16_t(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return w;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(std::uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One text of `length` code units. All of them are consumed, even after a code unit 0 has ended
// the text, so that the next length word is read where the game put it. A file that ends inside
// the text gives what was there.
std::string readText(WordReader& in, std::uint16_t length)
{
    std::string out;
    bool ended = false;
    bool pendingHigh = false;
    std::uint16_t high = 0;
    for (std::uint32_t i = 0; i < length && in.hasWord(); ++i) {
        const std::uint16_t u = in.word();
        if (ended)
            continue;
        if (u == 0) {
            ended = true;
            continue;
        }
        if (pendingHigh) {
            pendingHigh = false;
            if (isLowSurrogate(u)) {
                appendUtf8(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(u) - 0xDC00));
                continue;
            }
            appendUtf8(out, replacementCharacter);
        }
        if (isHighSurrogate(u)) {
            pendingHigh = true;
            high = u;
        } else if (isLowSurrogate(u)) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, u);
        }
    }
    if (pendingHigh)
        appendUtf8(out, replacementCharacter);
    return out;
}

// The code point starting at `s[i]`, advancing `i` past it. A malformed sequence yields U+FFFD
// and advances past its longest valid-looking beginning only (at least one byte), so the bytes
// after it are decoded on their own.
char32_t nextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b0 = std::uint8_t(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    std::uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        c = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        c = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        if (b0 == 0xF4)
            hi = 0x8F; // past U+10FFFF
    } else {
        return replacementCharacter;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size())
            return replacementCharacter;
        const auto b = std::uint8_t(s[i]);
        if (b < (k == 0 ? lo : 0x80) || b > (k == 0 ? hi : 0xBF))
            return replacementCharacter;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

std::vector<std::uint16_t> toUtf16(std::string_view s)
{
    std::vector<std::uint16_t> units;
    units.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = nextCodePoint(s, i);
        if (c < 0x10000) {
            units.push_back(std::uint16_t(c));
        } else {
            units.push_back(std::uint16_t(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(std::uint16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

void appendWord(std::vector<std::uint8_t>& out, std::uint16_t w)
{
    out.push_back(std::uint8_t(w & 0xFF));
    out.push_back(std::uint8_t(w >> 8));
}

// The length word cannot say more than 65535. Cutting there must not split a surrogate pair,
// which would read back as U+FFFD.
void appendText(std::vector<std::uint8_t>& out, std::string_view text)
{
    std::vector<std::uint16_t> units = toUtf16(text);
    constexpr std::size_t maxUnits = std::numeric_limits<std::uint16_t>::max();
    if (units.size() > maxUnits) {
        units.resize(maxUnits);
        if (isHighSurrogate(units.back()))
            units.pop_back();
    }
    appendWord(out, std::uint16_t(units.size()));
    for (std::uint16_t u : units)
        appendWord(out, u);
}

} // namespace

std::string withValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        appendUtf8(out, nextCodePoint(text, i));
    return out;
}

StringsRead readStringsFile(std::span<const std::uint8_t> bytes, std::string_view relative, bool oddCountCheck)
{
    StringsRead result;
    WordReader in(bytes);
    // Lengths and the count are unsigned: files of more than 16383 entries or texts of more than
    // 32767 units, which the game's own signed reading could not take, still read in full.
    std::int32_t counter = -4;
    std::int32_t textCount = 0; // known once the third word is read
    while (counter < textCount || counter < 0) {
        if (!in.hasWord())
            break;
        const std::uint16_t w = in.word();
        if (counter == -2) {
            textCount = 2 * std::int32_t(w);
        } else if (counter >= 0) {
            if (counter % 2 == 0) {
                result.table.push_back({});
                result.table.back().key = readText(in, w);
            } else {
                result.table.back().value = readText(in, w);
            }
        }
        ++counter;
    }
    // The counter is odd also when the file ends inside its header after the first or third
    // word; such a file is corrupt for the same reason.
    if (oddCountCheck && counter % 2 != 0)
        result.fatal = "Le fichier " + std::string(relative) + " est corrompu !";
    return result;
}

StringsRead readStringsFile(const std::string& path, std::string_view relative, bool oddCountCheck)
{
    const auto bytes = platform::readWholeFile(path);
    if (!bytes) {
        StringsRead result;
        result.fatal = unreadableFileMessage(relative);
        return result;
    }
    return readStringsFile(std::span<const std::uint8_t>(*bytes), relative, oddCountCheck);
}

const std::string* findString(const StringsTable& table, std::string_view key)
{
    for (const auto& e : table)
        if (e.key == key)
            return &e.value;
    return nullptr;
}

std::vector<std::uint8_t> encodeRegionNamesFile(const std::vector<Region>& regions)
{
    std::vector<std::uint8_t> out;
    appendWord(out, 2);
    appendWord(out, 2048);
    // Two entries per region. Only the low 16 bits fit; no model comes near 32768 regions.
    appendWord(out, std::uint16_t(2 * regions.size()));
    appendWord(out, 0);
    for (const Region& r : regions) {
        appendText(out, r.name);
        appendText(out, r.displayName);
        appendText(out, r.settlement.name);
        appendText(out, r.settlement.displayName);
    }
    appendWord(out, 0);
    return out;
}

bool writeRegionNamesFile(const std::string& path, const std::vector<Region>& regions)
{
    return platform::writeFileAtomically(path, encodeRegionNamesFile(regions));
}

} // namespace campaign
