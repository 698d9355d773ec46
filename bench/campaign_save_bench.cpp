// Saving a large generated campaign (about 1000 × 1000 tiles, 199 regions), as a ratio to writing
// the same bytes with one write per file.
#include "large_campaign.h"
#include "median.h"

#include "campaign/save_project.h"
#include "platform/file_io.h"

#include <cstdio>
#include <filesystem>

int main()
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "campaign_save_bench";
    fs::remove_all(dir);
    campaign::CampaignData data;
    campaign::ResolvedFiles paths;
    if (!bench::loadLargeCampaign(dir, data, paths))
        return 1;

    const double save = bench::medianMicroseconds(5, [&] { campaign::saveProject(data, paths, {}); });

    // The bytes the save wrote, written again with one plain write per file.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> written;
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14})
        if (auto bytes = platform::readWholeFile(paths[std::size_t(index)]))
            written.emplace_back(paths[std::size_t(index)] + ".plain", std::move(*bytes));
    const double plain = bench::medianMicroseconds(5, [&] {
        for (const auto& [path, bytes] : written) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    });
    std::printf("save %.1f ms, plain writes of the same files %.1f ms, ratio %.2f (median of 5)\n", save / 1000,
                plain / 1000, save / plain);
    fs::remove_all(dir);
    return 0;
}
