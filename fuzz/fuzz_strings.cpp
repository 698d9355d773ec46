// Any bytes given to the strings file reader: a table of well-formed UTF-8 texts, or the corrupt-file message.
#include "campaign/strings_file.h"
#include "campaign/testing/utf8_check.h"
#include "fuzz/require.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using campaign::testing::isValidUtf8;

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
