// Command-line entry of the asset generator: writes one program's artwork into a folder.
#include "assets/cursors.h"
#include "assets/dentoria_art.h"
#include "assets/example_mod.h"
#include "assets/sokoban_sheet.h"
#include "assets/trash_picture.h"
#include "platform/file_io.h"
#include "platform/png_image.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// A program's artwork: writes its files into the folder, or names the file it could not write.
using Writer = bool (*)(const std::filesystem::path& dir, std::string& failed);

bool writeSokoban(const std::filesystem::path& dir, std::string& failed)
{
    const std::filesystem::path file = dir / "planche.png";
    if (platform::writePngFile(file.string(), assets::makeSokobanSheet()))
        return true;
    failed = file.string();
    return false;
}

bool writeBookcase(const std::filesystem::path& dir, std::string& failed)
{
    // The catalogue looks the file up by this exact name, capital extension included.
    const std::filesystem::path file = dir / "poubelle.PNG";
    if (platform::writePngFile(file.string(), assets::makeTrashPicture()))
        return true;
    failed = file.string();
    return false;
}

bool writeVarnholt(const std::filesystem::path& dir, std::string& failed)
{
    // The editor loads its cursors from media/ beside its other pictures.
    const std::filesystem::path media = dir / "media";
    std::error_code ignored;
    std::filesystem::create_directories(media, ignored);
    for (int i = 0; i < int(assets::cursorPictures.size()); ++i) {
        const std::filesystem::path file = media / assets::cursorPictures[std::size_t(i)].file;
        if (!platform::writePngFile(file.string(), assets::makeCursor(i))) {
            failed = file.string();
            return false;
        }
    }
    return true;
}

bool writeDentoria(const std::filesystem::path& dir, std::string& failed)
{
    for (int i = 0; i < assets::dentoriaAssetCount; ++i) {
        const auto which = assets::DentoriaAsset(i);
        const std::filesystem::path file = dir / assets::dentoriaAssetFileName(which);
        const std::vector<std::uint8_t> bytes = assets::dentoriaAsset(which);
        if (bytes.empty() || !platform::writeFileAtomically(file.string(), bytes)) {
            failed = file.string();
            return false;
        }
    }
    return true;
}

bool writeExampleMod(const std::filesystem::path& dir, std::string& failed)
{
    return assets::writeExampleMod(dir, assets::ModSize::Small, failed);
}

// The benchmark campaigns: the third argument "large" or "real" after the folder selects one.
bool writeLargeExampleMod(const std::filesystem::path& dir, std::string& failed)
{
    return assets::writeExampleMod(dir, assets::ModSize::Large, failed);
}

bool writeRealSizeExampleMod(const std::filesystem::path& dir, std::string& failed)
{
    return assets::writeExampleMod(dir, assets::ModSize::RealSize, failed);
}

struct Program {
    std::string_view name;
    Writer write;
};

constexpr Program programs[] = {
    {"sokoban", writeSokoban},
    {"bookcase", writeBookcase},
    {"varnholt", writeVarnholt},
    {"dentoria", writeDentoria},
    {"example_mod", writeExampleMod},
};

int usage()
{
    std::fputs("usage: make_assets PROGRAM OUTDIR (or: make_assets example_mod OUTDIR large|real)\nprograms:", stderr);
    for (const Program& p : programs)
        std::fprintf(stderr, " %.*s", int(p.name.size()), p.name.data());
    std::fputc('\n', stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool sized = argc == 4 && std::string_view(argv[1]) == "example_mod";
    const bool large = sized && std::string_view(argv[3]) == "large";
    const bool real = sized && std::string_view(argv[3]) == "real";
    if (argc != 3 && !large && !real)
        return usage();
    for (const Program& p : programs) {
        if (p.name != argv[1])
            continue;
        const Writer write = large ? writeLargeExampleMod : real ? writeRealSizeExampleMod : p.write;
        const std::filesystem::path dir = argv[2];
        // A build writing into a fresh tree need not create the folder first.
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        std::string failed;
        if (!write(dir, failed)) {
            std::fprintf(stderr, "make_assets: cannot write %s\n", failed.c_str());
            return 1;
        }
        return 0;
    }
    return usage();
}
