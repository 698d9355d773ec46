// The sample campaign mod: a fictional stretch of coast written as the 18 files the editor loads.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Small is the campaign `./run varnholt` opens; Large is the same kind of map at the size the
// benchmarks need (1000 × 1000 tiles, 199 regions, the most the editor supports without warning);
// RealSize is sized like a large released mod: 512 × 384 tiles, 199 regions, and a descr_strat.txt
// of several hundred characters with their armies, traits and retinues.
enum class ModSize { Small, Large, RealSize };

// One game file: its path under the mod folder, with "/" between the components, and its bytes.
struct ModFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// The paths of the 18 files, in the order in which the editor indexes them.
extern const std::array<std::string_view, 18> exampleModPaths;

// The whole mod, in the order of exampleModPaths. The same bytes on every call and machine.
std::vector<ModFile> makeExampleMod(ModSize size);

// Writes the mod under `dir`, creating its folders; on failure names the file it could not write.
bool writeExampleMod(const std::filesystem::path& dir, ModSize size, std::string& failed);

} // namespace assets
