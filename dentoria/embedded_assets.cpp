// Finds each asset among the embedded files by the name the generator gave it.
#include "embedded_assets.h"

#include <cstring>

namespace dentoria {

AssetBytes embeddedAssets()
{
    AssetBytes bytes{};
    for (int i = 0; i < assets::dentoriaAssetCount; ++i) {
        const char* name = assets::dentoriaAssetFileName(assets::DentoriaAsset(i));
        for (std::size_t f = 0; f < embeddedFileCount; ++f)
            if (std::strcmp(embeddedFiles[f].name, name) == 0)
                bytes[std::size_t(i)] = {embeddedFiles[f].bytes, embeddedFiles[f].size};
    }
    return bytes;
}

} // namespace dentoria
