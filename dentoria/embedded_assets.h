// The pictures and sounds built into the program: the generator's files, embedded at build time.
#pragma once

#include "assets_load.h"

#include <cstddef>

namespace dentoria {

struct EmbeddedFile {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};

// Written by the build, one entry per file the generator made.
extern const EmbeddedFile embeddedFiles[];
extern const std::size_t embeddedFileCount;

// Each asset's bytes by its file name; an asset the build did not embed is empty.
AssetBytes embeddedAssets();

} // namespace dentoria
