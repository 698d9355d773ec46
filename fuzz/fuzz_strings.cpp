// Any bytes given to the strings file reader: a table of well-formed UTF-8 texts, or the corrupt-file message.
#include "campaign/strings_file.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool isValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = std::uint8_t(s[i]);
        std::size_t extra = 0;
        std::uint32_t c = b;
        if (b >= 0xC0 && b < 0xE0) {
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b < 0xF0) {
            extra = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b < 0xF8) {
            extra = 3;
            c = b & 0x07;
        } else if (b >= 0x80) {
            return false;
        }
        if (s.size() - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = std::uint8_t(s[i + k]);
            if ((n & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (n & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

void requireWellFormed(const campaign::StringsTable& table)
{
    for (const auto& e : table)
        require(isValidUtf8(e.key) && isValidUtf8(e.value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::string_view relative = "data\\text\\religions.txt.strings.bin";
    const std::span<const std::uint8_t> bytes(data, size);

    // Without the check every file reads, however it ends.
    const campaign::StringsRead loose = campaign::readStringsFile(bytes, relative, false);
    require(loose.ok());
    requireWellFormed(loose.table);
    // Every entry takes at least one length word after the 8-byte header.
    require(loose.table.size() <= size / 2);

    // The check only adds a refusal; what it accepts is what was read without it.
    const campaign::StringsRead checked = campaign::readStringsFile(bytes, relative, true);
    if (checked.ok()) {
        require(checked.table == loose.table);
        requireWellFormed(checked.table);
    } else {
        require(checked.fatal == "Le fichier " + std::string(relative) + " est corrompu !");
    }
    return 0;
}
