// Any bytes read as descr_regions.txt: clean regions, which write and read back unchanged, or the
// fatal message of a file that ends inside a block.
#include "campaign/regions_file.h"
#include "fuzz/require.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What readCleanLine can hand over: no line end, tab, comment or zero byte, no space at either end.
bool cleanText(const std::string& s)
{
    if (s.find_first_of(std::string("\r\n\t;\0", 5)) != std::string::npos)
        return false;
    return s.empty() || (s.front() != ' ' && s.back() != ' ');
}

// Every line of a block that was read whole held something, so no text field is empty.
bool whole(const campaign::Region& r)
{
    return !r.name.empty() && !r.settlement.name.empty() && !r.creatorFaction.empty() && !r.rebelType.empty() &&
           !r.resources.empty();
}

struct CountingReport : campaign::LoadingReport {
    void progress(int) override {}
    void warning(const std::string&) override { ++warnings; }
    void fatal(const std::string&) override { ++warnings; }
    int warnings = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace campaign;
    if (size == 0)
        return 0;
    // The first byte chooses the religion count, past the model's ten too.
    const std::size_t religionCount = data[0] % (maxReligions + 3);
    const std::span<const std::uint8_t> file(data + 1, size - 1);

    CountingReport report;
    const RegionsRead read = parseRegionsFile(file, religionCount, report);
    if (!read.ok()) {
        require(read.regions.empty() && read.fatal.ends_with(" : le fichier est incomplet !"));
        return 0;
    }
    const std::vector<Region>& regions = read.regions;
    for (const Region& r : regions) {
        require(cleanText(r.name) && cleanText(r.legion) && cleanText(r.settlement.name) &&
                cleanText(r.creatorFaction) && cleanText(r.rebelType) && cleanText(r.resources));
        require(r.legion.empty() || r.legion.starts_with(legionLinePrefix));
        require(r.settlement.population == 400 || r.settlement.name.empty());
        require(r.colour >= 0 && r.colour <= 0xFFFFFF);
        for (std::size_t i = religionCount; i < r.religionShares.size(); ++i)
            require(r.religionShares[i] == 0);
    }
    for (const Region& r : regions)
        require(whole(r));

    std::vector<Religion> religions;
    for (std::size_t i = 0; i < religionCount; ++i)
        religions.push_back({"religion" + std::to_string(i), ""});
    const std::string written = encodeRegionsFile(regions, religions);
    CountingReport again;
    const RegionsRead back =
        parseRegionsFile({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()}, religionCount, again);
    require(back.ok() && again.warnings == 0);
    require(back.regions == regions);
    return 0;
}
