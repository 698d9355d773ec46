// The run: one stage per religion, then owners, creators, farming and population, each painted,
// given its legend and saved, with the progress of the file and of the whole run.
#include "generate_maps.h"

#include "generator/bmp_file.h"
#include "generator/pictures.h"
#include "generator/region_lookup.h"
#include "generator/region_map.h"
#include "platform/file_io.h"

#include <system_error>

namespace generator {

namespace {

namespace fs = std::filesystem;

// Religion names come from a mod's descr_religions.txt: a name that is not a plain file name
// would put the picture somewhere outside "maps/religions".
bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The name as a person can read it in a message: a NUL would cut the line short.
std::string printable(std::string_view name)
{
    std::string out;
    for (char c : name)
        out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

class Progress {
public:
    explicit Progress(GenerationProgress* to) : to_(to) {}

    void startFile(std::string prefix)
    {
        prefix_ = std::move(prefix);
        filePercent_ = 0;
        if (to_)
            to_->filePercent(prefix_, 0);
    }
    void rowDone(int row, int rows)
    {
        // A map of one row is done with its first.
        const int percent = rows <= 1 ? 100 : row * 100 / (rows - 1);
        if (to_ && percent != filePercent_)
            to_->filePercent(prefix_, percent);
        filePercent_ = percent;
    }
    void total(int percent)
    {
        if (to_ && percent != totalPercent_)
            to_->totalPercent(percent);
        totalPercent_ = percent;
    }

private:
    GenerationProgress* to_;
    std::string prefix_;
    int filePercent_ = 0;
    int totalPercent_ = 0;
};

struct Output {
    std::string fileName; // as the progress names it
    fs::path path;
    bool safe = true;
};

// Every file of the run, in the order of the stages.
std::vector<Output> plannedOutputs(const campaign::CampaignData& data, const fs::path& maps)
{
    std::vector<Output> out;
    for (const campaign::Religion& r : data.religions) {
        const std::string fileName = r.name + ".bmp";
        const bool safe = isPlainFileName(r.name);
        out.push_back({fileName, safe ? maps / "religions" / platform::toPath(fileName) : fs::path(), safe});
    }
    for (const char* name : {"factions.bmp", "creators.bmp", "agriculture.bmp", "population.bmp"})
        out.push_back({name, maps / name, true});
    return out;
}

// A line of the failures: the path, then why.
std::string failureLine(const fs::path& path, const std::error_code& why)
{
    return platform::fromPath(path) + " : " + why.message();
}

// An interrupted run leaves the temporary file of the picture it was writing; the next run of the
// same pictures clears them, and nothing else.
void removeLeftovers(const std::vector<Output>& outputs)
{
    std::vector<std::string> paths;
    for (const Output& o : outputs)
        if (o.safe)
            paths.push_back(platform::fromPath(o.path));
    platform::removeLeftoverTemporaries(paths);
}

void save(const platform::Image& picture, const Output& output, GenerationResult& result)
{
    std::error_code why;
    if (!saveBmp(picture, platform::fromPath(output.path), why))
        result.failures.push_back(failureLine(output.path, why));
}

} // namespace

GenerationResult generateMaps(const campaign::CampaignData& data, const fs::path& folder, platform::TextPainter* labels,
                              GenerationProgress* progress)
{
    GenerationResult result;
    const fs::path maps = folder / "maps";
    // Nothing can be written under a folder that could not be made: one line says why, rather
    // than a reason of its own, or a misleading one, for every picture.
    std::error_code mapsError;
    fs::create_directories(maps, mapsError);
    if (mapsError) {
        result.failures.push_back(failureLine(maps, mapsError));
        result.mapsFolderMade = false;
        return result;
    }
    // Made even for a mod without religions, as it always was; only a mod with some needs it.
    std::error_code religionsError;
    fs::create_directories(maps / "religions", religionsError);
    if (religionsError && !data.religions.empty())
        result.failures.push_back(failureLine(maps / "religions", religionsError));
    const std::vector<Output> outputs = plannedOutputs(data, maps);
    removeLeftovers(outputs);

    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    const int width = layer.width();
    const int height = layer.height();
    const RegionLookup lookup(data.regions);
    const RegionMap map(layer, lookup);

    Progress report(progress);
    const std::size_t stages = outputs.size();
    std::size_t stage = 0;
    auto paint = [&](const Output& output, const Palette& palette, int extraWidth) {
        report.startFile("Fichier " + output.fileName + " : ");
        return paintPicture(layer, map, palette, extraWidth, [&](int row) { report.rowDone(row, height); });
    };
    auto finishStage = [&] {
        ++stage;
        report.total(int(stage * 100 / stages));
    };

    for (std::size_t k = 0; k < data.religions.size(); ++k) {
        const Output& output = outputs[stage];
        if (!output.safe) {
            result.failures.push_back(platform::fromPath(maps / "religions") + "/" + printable(output.fileName) +
                                      " : nom de religion qui ne peut pas servir de nom de fichier");
        } else if (!religionsError) { // else the folder's line stands for the picture
            platform::Image picture = paint(output, religionPalette(data.regions, k), legendWidth);
            drawReligionLegend(picture, width, height, labels);
            save(picture, output, result);
        }
        finishStage();
    }
    for (FactionOf which : {FactionOf::Owner, FactionOf::Creator}) {
        const Output& output = outputs[stage];
        save(paint(output, factionPalette(data, which), legendWidth), output, result);
        finishStage();
    }
    {
        const Output& output = outputs[stage];
        platform::Image picture = paint(output, farmingPalette(data.regions), farmingLegendWidth);
        drawFarmingLegend(picture, width, highestFarmingLevel(data.regions), labels);
        save(picture, output, result);
        finishStage();
    }
    {
        const Output& output = outputs[stage];
        platform::Image picture = paint(output, populationPalette(data.regions), legendWidth);
        drawPopulationLegend(picture, width, height);
        save(picture, output, result);
        finishStage();
    }
    return result;
}

} // namespace generator
