// The checks of the campaign check, one small function each, run from one table.
#include "campaign/campaign_check.h"

#include "campaign/text_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace campaign {
namespace {

// Turns a loaded campaign model, its layer pictures and the line numbers kept from its text files
// into one sorted list of findings. A Context is built first: it counts the colours of the regions
// layer and indexes the regions by colour. Each function in the table then reads that Context and
// appends to the same vector, without looking at what the others added. A region whose colour is
// reserved or already taken is reported by the colour check, and the pixel, city and port checks
// pass over it. A stable sort at the end settles the order, so the table's order only decides
// between equal findings.
struct ColourTally {
    std::int64_t count = 0;
    int x = 0; // the first pixel of the colour, bottom row first and left to right
    int y = 0;
};
using Tally = std::unordered_map<Colour, ColourTally>;

// The pixels of `image` whose colour is none of `leaveOut`, counted by colour. Layers are
// millions of pixels, mostly in runs of one colour and of a few colours, so a pixel only costs a
// comparison inside a run and a look into a small cache where one ends; the map is for the rest.
Tally tallyColours(const platform::Image& image, std::span<const Colour> leaveOut)
{
    constexpr platform::Pixel colourBits = 0x00FFFFFFu;
    // This marks an empty cache slot. Zero would not do: black is a real pixel value after
    // masking, and an empty slot would answer for it with nullptr and drop black from the count.
    constexpr platform::Pixel noPixel = ~colourBits; // no pixel once its top byte is cleared
    std::vector<platform::Pixel> skipped;
    for (Colour c : leaveOut)
        skipped.push_back(pixelFromColour(c));
    std::unordered_map<platform::Pixel, ColourTally> byPixel;
    struct Cached {
        platform::Pixel pixel = noPixel;
        ColourTally* tally = nullptr; // nullptr for a colour left out
    };
    std::array<Cached, 256> cache{};
    const auto lookUp = [&](platform::Pixel p, int x, int y) -> ColourTally* {
        // The top eight bits of the product pick one of the 256 slots. Two colours that share a
        // slot merely evict each other; their counts live in byPixel, so a collision costs a new
        // lookup and never a wrong total.
        Cached& slot = cache[(p * 2654435761u) >> 24];
        if (slot.pixel == p)
            return slot.tally;
        slot.pixel = p;
        slot.tally = nullptr;
        if (std::find(skipped.begin(), skipped.end(), p) == skipped.end()) {
            // try_emplace leaves a colour met before as it is, first position included.
            const auto it = byPixel.try_emplace(p, ColourTally{0, x, y}).first;
            slot.tally = &it->second; // elements of the map stay where they are
        }
        return slot.tally;
    };
    for (int y = 0; y < image.height(); ++y) {
        const platform::Pixel* row = image.row(y);
        const int w = image.width();
        // Each turn handles one run. With the colours A A A B, x = 0 gives end = 3, adds 3 to A
        // and resumes at 3. The lookup gets the start of the run, which is why a new colour is
        // recorded at its first pixel in scan order. A run stops at the end of its row.
        for (int x = 0; x < w;) {
            const platform::Pixel p = row[x] & colourBits;
            int end = x + 1;
            while (end < w && (row[end] & colourBits) == p)
                ++end;
            if (ColourTally* tally = lookUp(p, x, y))
                tally->count += end - x;
            x = end;
        }
    }
    // Pixels become Colours only here, once for each distinct colour instead of once for each
    // pixel.
    Tally out;
    for (const auto& [pixel, tally] : byPixel)
        out.emplace(colourFromPixel(pixel), tally);
    return out;
}

std::string colourText(Colour c)
{
    return std::to_string(redOf(c)) + ' ' + std::to_string(greenOf(c)) + ' ' + std::to_string(blueOf(c));
}

std::string at(int x, int y) { return " (" + std::to_string(x) + ", " + std::to_string(y) + ')'; }

// The region keys of a hold list ("key,count" entries): the count follows the last comma.
std::vector<std::string_view> holdKeys(std::string_view list)
{
    // The keys are views into `list`, so the string behind it must outlive them.
    std::vector<std::string_view> keys;
    if (list.empty())
        return keys;
    // The last comma is the one that counts: "north,2" gives "north". Without a comma rfind
    // returns npos and the whole entry is the key.
    for (std::string_view entry : splitAt(list, '\t'))
        keys.push_back(entry.substr(0, entry.rfind(',')));
    return keys;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    // Repeated, leading or trailing spaces give empty pieces, which must not be taken for names.
    for (std::string_view w : splitAt(text, ' '))
        if (!w.empty())
            out.push_back(w);
    return out;
}

std::string pixels(std::int64_t n) { return std::to_string(n) + (n == 1 ? " pixel" : " pixels"); }

// What every check reads: the model, the text files' lines and the regions layer's colours,
// counted once for all the checks that need them.
class Context {
public:
    // Members are initialised in the order they are declared, not in the order written here, so
    // `colours` must stay declared after `regionsLayer`, which it reads. The model and the sources
    // are held by reference and must outlive the context.
    Context(const CampaignData& data, const CheckSources& sources)
        : data(data), sources(sources), regionsLayer(data.layers[LayerIndex::Regions]),
          markers(data.layers[LayerIndex::SettlementsAndPorts]), colours(tallyColours(regionsLayer, {}))
    {
        // emplace leaves an existing entry alone, which is what makes the first region keep a
        // shared colour. Assigning instead would keep the last one, and regionColours would then
        // blame the wrong region.
        for (std::size_t i = 0; i < data.regions.size(); ++i)
            regionOfColour.emplace(data.regions[i].colour, i);
    }

    const CampaignData& data;
    const CheckSources& sources;
    const platform::Image& regionsLayer;
    const platform::Image& markers;
    const Tally colours;
    std::unordered_map<Colour, std::size_t> regionOfColour; // the first region of each colour

    Colour regionsColourAt(int x, int y) const { return data.layers.colourAt(LayerIndex::Regions, x, y); }
    // The pointer is to the element inside data.regions, nullptr when no region has the colour.
    // ownsColour and regionColours compare it with the address of the region they hold, so they
    // must be given the element itself and not a copy.
    const Region* regionOf(Colour c) const
    {
        const auto it = regionOfColour.find(c);
        return it == regionOfColour.end() ? nullptr : &data.regions[it->second];
    }
    bool isRegionName(std::string_view name) const { return findByName(data.regions, name) != nullptr; }
    bool isFactionName(std::string_view name) const { return findByName(data.factions, name) != nullptr; }
    // A region the layer can show: its colour is its own and no sea's or marker's. The others
    // are told once, by the colour check, and not again for each thing that follows from it.
    bool ownsColour(const Region& r) const { return !isReservedRegionColour(r.colour) && regionOf(r.colour) == &r; }
    bool hasPixels(const Region& r) const { return colours.count(r.colour) > 0; }
    bool hasMarker(int x, int y, Colour marker) const
    {
        // The bounds test has to come first, as the coordinates come from the model and may lie
        // outside the picture.
        return markers.contains(x, y) && pixelHasColour(markers.pixel(x, y), marker);
    }
    int regionLine(std::string_view name) const { return lineOf(sources.regionKeys, name); }
};

using Findings = std::vector<Finding>;

// Points at the region's line in the regions file and leaves the spot empty. Callers that know a
// pixel, or that blame another file, change those fields afterwards.
Finding regionFinding(const Context& c, Severity s, const Region& r, std::string text)
{
    return {s, std::move(text), GameFile::DescrRegions, c.regionLine(r.name), std::nullopt, r.name, {}};
}

Finding layerFinding(Severity s, LayerIndex layer, int x, int y, std::string text)
{
    // The cast works because the first five GameFile values are the five picture layers in
    // LayerIndex order. An overlay has no file: SettlementsAndPorts is 5 and would come out as
    // DescrRegions, so callers pass one of the first five.
    return {s, std::move(text), GameFile(int(layer)), 0, MapSpot{layer, x, y}, {}, {}};
}

// ---- the layers ------------------------------------------------------------------------------

void layerSizes(const Context& c, Findings& out)
{
    const int w = c.regionsLayer.width(), h = c.regionsLayer.height();
    struct Expected {
        LayerIndex layer;
        const char* name;
        bool vertex;
    };
    for (const Expected& e : {Expected{LayerIndex::Heights, "des hauteurs", true},
                              Expected{LayerIndex::Climates, "des climats", true},
                              Expected{LayerIndex::GroundTypes, "des types de terrain", true},
                              Expected{LayerIndex::Features, "des éléments", false}}) {
        const platform::Image& image = c.data.layers[e.layer];
        // For a regions layer of 100 × 50, the three vertex layers must be 201 × 101 and the
        // features layer 100 × 50.
        const int ew = e.vertex ? 2 * w + 1 : w, eh = e.vertex ? 2 * h + 1 : h;
        if (image.width() == ew && image.height() == eh)
            continue;
        const std::string size = std::to_string(image.width()) + " × " + std::to_string(image.height());
        const std::string wanted = std::to_string(ew) + " × " + std::to_string(eh);
        out.push_back({Severity::Error,
                       std::string("la carte ") + e.name + " mesure " + size + " au lieu de " + wanted +
                           (e.vertex ? " (deux fois la carte des régions, plus un)" : " (la taille de la carte des régions)"),
                       GameFile(int(e.layer)), 0, std::nullopt, {}, {}});
    }
}

void unknownRegionColours(const Context& c, Findings& out)
{
    // There is one finding for each colour, placed on its first pixel, however many pixels have
    // it. Seas and marker colours are passed over because they belong to no region by design.
    for (const auto& [colour, tally] : c.colours)
        if (!isReservedRegionColour(colour) && !c.regionOf(colour))
            out.push_back(layerFinding(Severity::Error, LayerIndex::Regions, tally.x, tally.y,
                                       "la couleur " + colourText(colour) + " n'appartient à aucune région (" +
                                           pixels(tally.count) + ")"));
}

template <std::size_t N>
std::vector<Colour> coloursOf(const std::array<NamedColour, N>& table)
{
    std::vector<Colour> out;
    for (const NamedColour& n : table)
        out.push_back(n.colour);
    return out;
}

void legendColours(const Context& c, Findings& out)
{
    struct Legend {
        LayerIndex layer;
        std::vector<Colour> colours;
        const char* what;
    };
    // The legend's own colours are left out of the count, so whatever tallyColours returns is a
    // fault. Black is in FeatureTable as the erasing colour, so empty ground on the features layer
    // is accepted.
    const Legend legends[] = {{LayerIndex::Climates, coloursOf(ClimateTable), "aucun climat"},
                              {LayerIndex::GroundTypes, coloursOf(GroundTypeTable), "aucun type de terrain"},
                              {LayerIndex::Features, coloursOf(FeatureTable), "aucun élément"}};
    for (const Legend& l : legends)
        for (const auto& [colour, tally] : tallyColours(c.data.layers[l.layer], l.colours))
            out.push_back(layerFinding(Severity::Warning, l.layer, tally.x, tally.y,
                                       "la couleur " + colourText(colour) + " n'est " + l.what + " de la légende (" +
                                           pixels(tally.count) + ")"));
}

// ---- regions ---------------------------------------------------------------------------------

void regionColours(const Context& c, Findings& out)
{
    for (const Region& r : c.data.regions) {
        if (isReservedRegionColour(r.colour)) {
            out.push_back(regionFinding(c, Severity::Error, r,
                                        "la région " + r.name + " a une couleur réservée aux mers et aux marqueurs (" +
                                            colourText(r.colour) + ")"));
        } else if (const Region* first = c.regionOf(r.colour); first != &r) {
            // `first` cannot be null, since the context indexed the colour of every region. When
            // three regions share a colour, the second and the third are each reported against the
            // first, and the first is not reported.
            out.push_back(regionFinding(c, Severity::Error, r,
                                        "la région " + r.name + " a la même couleur (" + colourText(r.colour) +
                                            ") que la région " + first->name));
        }
    }
}

void regionsWithoutPixels(const Context& c, Findings& out)
{
    for (const Region& r : c.data.regions)
        if (c.ownsColour(r) && !c.hasPixels(r))
            out.push_back(regionFinding(c, Severity::Error, r,
                                        "la région " + r.name + " n'a aucun pixel sur la carte des régions (couleur " +
                                            colourText(r.colour) + ")"));
}

void regionCities(const Context& c, Findings& out)
{
    for (const Region& r : c.data.regions) {
        if (!c.ownsColour(r) || !c.hasPixels(r))
            continue;
        const Settlement& s = r.settlement;
        if (!c.hasMarker(s.x, s.y, overlayCityColour)) {
            // at() cannot throw here: hasPixels was tested at the top of the loop.
            const ColourTally& first = c.colours.at(r.colour);
            Finding f = regionFinding(c, Severity::Error, r,
                                      "la région " + r.name + " n'a pas de ville sur la carte (un de ses pixels : " +
                                          std::to_string(first.x) + ", " + std::to_string(first.y) + ")");
            f.spot = MapSpot{LayerIndex::Regions, first.x, first.y};
            out.push_back(std::move(f));
            // Without a marker the settlement's coordinates mean nothing, so the test of the
            // ground under the city must not run.
            continue;
        }
        // The marker is read from the overlay and the ground from the regions layer, where a
        // city's pixel carries a region's colour instead of black. Comparing the two tells whose
        // land the city stands on.
        const Colour under = c.regionsColourAt(s.x, s.y);
        if (under == r.colour)
            continue;
        const Region* other = c.regionOf(under);
        const std::string where = other              ? "dans la région " + other->name
                                  : isSeaRegionColour(under) ? std::string("en mer")
                                                             : std::string("sur une couleur d'aucune région");
        Finding f = regionFinding(c, Severity::Error, r, "la ville de la région " + r.name + " est " + where + at(s.x, s.y));
        f.spot = MapSpot{LayerIndex::Regions, s.x, s.y};
        out.push_back(std::move(f));
    }
}

void regionPorts(const Context& c, Findings& out)
{
    for (const Region& r : c.data.regions) {
        // A region without a port is no mistake, so a missing marker is passed over here, unlike
        // in regionCities.
        if (!c.ownsColour(r) || !c.hasMarker(r.portX, r.portY, overlayPortColour))
            continue;
        bool bySea = false;
        // Only the four side neighbours count, not the diagonals. A port on the edge needs no
        // special case: for x = 0 the neighbour at -1 reads as colour -1, which is not a sea.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            bySea = bySea || isSeaRegionColour(c.regionsColourAt(r.portX + dx, r.portY + dy));
        if (bySea)
            continue;
        Finding f = regionFinding(c, Severity::Error, r, "le port de la région " + r.name + " ne touche pas la mer" +
                                                             at(r.portX, r.portY));
        f.spot = MapSpot{LayerIndex::Regions, r.portX, r.portY};
        out.push_back(std::move(f));
    }
}

// Markers the scan gave to no region: a second city or port of one region (the last one read
// wins), or a marker with no region around it.
void strayMarkers(const Context& c, Findings& out)
{
    // Packs a position into one number, y in the high half and x in the low: (3, 2) gives 2 ×
    // 4294967296 + 3 = 8589934595. Going through uint32_t keeps a negative x from spreading its
    // sign bits over y.
    const auto key = [](int x, int y) { return (std::int64_t(y) << 32) | std::uint32_t(x); };
    std::unordered_set<std::int64_t> used;
    for (const Region& r : c.data.regions) {
        used.insert(key(r.settlement.x, r.settlement.y));
        used.insert(key(r.portX, r.portY));
    }
    constexpr platform::Pixel background = pixelFromColour(overlaySettlementsBackground);
    for (int y = 0; y < c.markers.height(); ++y) {
        const platform::Pixel* row = c.markers.row(y);
        for (int x = 0; x < c.markers.width(); ++x) {
            // What is left after this line is a marker that no region refers to. Any colour but
            // the background counts as one, and the code below calls it a port unless it is the
            // city colour.
            if (platform::sameColour(row[x], background) || used.count(key(x, y)))
                continue;
            const bool city = pixelHasColour(row[x], overlayCityColour);
            const Region* r = c.regionOf(c.regionsColourAt(x, y));
            std::string text = r ? "la région " + r->name + (city ? " a une autre ville" : " a un autre port") +
                                       " sur la carte, que l'éditeur ignore"
                                 : std::string(city ? "le marqueur de ville" : "le marqueur de port") +
                                       " n'est dans aucune région";
            // The finding is placed on the regions layer, whose tiles the overlay shares, because
            // the overlay itself has no file to name.
            Finding f = layerFinding(Severity::Warning, LayerIndex::Regions, x, y, text + at(x, y));
            if (r)
                f.region = r->name;
            out.push_back(std::move(f));
        }
    }
}

void religionShares(const Context& c, Findings& out)
{
    // religionShares has maxReligions slots, so the count is capped to stay inside the array. With
    // no religions at all every sum would be 0 and every region would be reported, hence the early
    // return.
    const std::size_t count = std::min<std::size_t>(c.data.religions.size(), maxReligions);
    if (count == 0)
        return;
    for (const Region& r : c.data.regions) {
        int total = 0;
        for (std::size_t i = 0; i < count; ++i)
            total += r.religionShares[i];
        // The sum must be exact: shares of 60, 30 and 5 make 95 and give a warning.
        if (total != 100)
            out.push_back(regionFinding(c, Severity::Warning, r,
                                        "les religions de la région " + r.name + " font " + std::to_string(total) +
                                            " % et non 100 %"));
    }
}

void regionNames(const Context& c, Findings& out)
{
    for (const Region& r : c.data.regions) {
        const auto missing = [&](std::string text) {
            Finding f = regionFinding(c, Severity::Warning, r, std::move(text));
            // Displayed names live in the strings file, which has no lines. The line must be reset
            // along with the file, or a line number of the regions file would be shown against the
            // wrong one.
            f.file = GameFile::RegionAndSettlementNamesStrings;
            f.line = 0;
            out.push_back(std::move(f));
        };
        if (r.displayName.empty())
            missing("la région " + r.name + " n'a pas de nom affiché");
        if (r.settlement.displayName.empty())
            missing("la ville " + r.settlement.name + " de la région " + r.name + " n'a pas de nom affiché");
    }
}

void regionCount(const Context& c, Findings& out)
{
    // 199 regions pass and 200 give the warning, which concerns the whole file and so has no line.
    if (c.data.regions.size() > std::size_t(maxRegions))
        out.push_back({Severity::Warning,
                       "la campagne a " + std::to_string(c.data.regions.size()) + " régions, plus que les " +
                           std::to_string(maxRegions) + " que le jeu accepte",
                       GameFile::DescrRegions, 0, std::nullopt, {}, {}});
}

void creatorFactions(const Context& c, Findings& out)
{
    for (const Region& r : c.data.regions)
        if (!r.creatorFaction.empty() && !c.isFactionName(r.creatorFaction)) {
            Finding f = regionFinding(c, Severity::Error, r,
                                      "la faction d'origine " + r.creatorFaction + " de la région " + r.name +
                                          " n'existe pas");
            // This is the missing key itself, so a reader of the finding may not find a faction
            // under it.
            f.faction = r.creatorFaction;
            out.push_back(std::move(f));
        }
}

// ---- what stands on the map ------------------------------------------------------------------

int placedLine(const std::vector<PlacedLine>& list, std::string_view name, int x, int y)
{
    // Name and position must both match, because one name can be placed many times. 0 is the value
    // a Finding uses for an unknown line.
    for (const PlacedLine& p : list)
        if (p.name == name && p.x == x && p.y == y)
            return p.line;
    return 0;
}

Finding stratFinding(Severity s, std::string text, int line, int x, int y)
{
    // The finding carries both a line in the text file and a spot on the regions layer. The spot
    // can lie outside the picture, since things placed off the map are reported with their
    // coordinates as they are.
    return {s, std::move(text), GameFile::DescrStrat, line, MapSpot{LayerIndex::Regions, x, y}, {}, {}};
}

void resources(const Context& c, Findings& out)
{
    for (const Resource& r : c.data.resources) {
        const int line = placedLine(c.sources.resources, r.name, r.x, r.y);
        // The bounds must be tested before the colour: outside the picture the colour reads -1,
        // which is no sea, so a resource off the map would otherwise pass unnoticed.
        if (!c.regionsLayer.contains(r.x, r.y))
            out.push_back(stratFinding(Severity::Error, "la ressource " + r.name + " est hors de la carte" + at(r.x, r.y),
                                       line, r.x, r.y));
        else if (isSeaRegionColour(c.regionsColourAt(r.x, r.y)))
            out.push_back(stratFinding(Severity::Warning, "la ressource " + r.name + " est en mer" + at(r.x, r.y), line,
                                       r.x, r.y));
    }
}

void ignoredResources(const Context& c, Findings& out)
{
    // These come from the sources because the model holds no two resources on one position, so the
    // dropped ones cannot be found in it.
    for (const PlacedLine& r : c.sources.ignoredResources)
        out.push_back(stratFinding(Severity::Warning,
                                   "la ressource " + r.name +
                                       " est sur la case d'une autre ressource et sera ignorée" + at(r.x, r.y),
                                   r.line, r.x, r.y));
}

void characters(const Context& c, Findings& out)
{
    for (const Character& ch : c.data.characters) {
        // A record is a family member who is not on the map, so its position is not checked.
        if (ch.isRecord != 0)
            continue;
        std::string where;
        if (!c.regionsLayer.contains(ch.x, ch.y))
            where = "hors de la carte";
        else if (ch.type != std::int8_t(CharacterType::Admiral) && isSeaRegionColour(c.regionsColourAt(ch.x, ch.y)))
            where = "en mer"; // an admiral stands at sea with his fleet
        else
            continue;
        Finding f = stratFinding(Severity::Error,
                                 "le personnage " + ch.name + " de la faction " + ch.faction + " est " + where +
                                     at(ch.x, ch.y),
                                 placedLine(c.sources.characters, ch.name, ch.x, ch.y), ch.x, ch.y);
        f.faction = ch.faction;
        out.push_back(std::move(f));
    }
}

void idleFactions(const Context& c, Findings& out)
{
    for (const Faction& f : c.data.factions) {
        // Factions that are unlockable, nonplayable or in none of the lists may stand empty.
        if (f.playability != std::int8_t(Playability::Playable))
            continue;
        const bool holds = std::any_of(c.data.regions.begin(), c.data.regions.end(),
                                       [&](const Region& r) { return r.ownerFaction == f.name; });
        // Records do not count here: a faction with only family members off the map has nobody to
        // play.
        const bool leads = std::any_of(c.data.characters.begin(), c.data.characters.end(),
                                       [&](const Character& ch) { return ch.isRecord == 0 && ch.faction == f.name; });
        if (!holds && !leads)
            out.push_back({Severity::Error, "la faction " + f.name + " est jouable mais n'a ni ville ni personnage",
                           GameFile::DescrStrat, lineOf(c.sources.listedFactions, f.name), std::nullopt, {}, f.name});
    }
}

// ---- names that name nothing -----------------------------------------------------------------

Finding referenceFinding(GameFile file, int line, std::string text)
{
    return {Severity::Error, std::move(text), file, line, std::nullopt, {}, {}};
}

void victoryConditions(const Context& c, Findings& out)
{
    const std::vector<NamedLine>& src = c.sources.winFactions;
    for (const Faction& f : c.data.factions) {
        // 0 is the long campaign and 1 the short one. winRegions and winOutlive are indexed the
        // same way, so swapping the two here would look up the lines of the other campaign.
        for (std::size_t campaign = 0; campaign < 2; ++campaign) {
            const WinConditions& w = campaign == 0 ? f.longCampaign : f.shortCampaign;
            // The line that names it under this faction, or else the faction's own line.
            const auto missing = [&](std::string_view name, const std::vector<NamedLine>& lines, std::string demand) {
                const int line = lineOf(lines, name, f.name);
                Finding x = referenceFinding(GameFile::DescrWinConditions, line ? line : lineOf(src, f.name),
                                             std::string("les conditions de victoire") +
                                                 (campaign == 1 ? " (campagne courte)" : "") + " de la faction " +
                                                 f.name + " demandent " + demand + ", qui n'existe pas");
                x.faction = f.name;
                out.push_back(std::move(x));
            };
            for (std::string_view key : holdKeys(w.holdRegions))
                if (!c.isRegionName(key))
                    missing(key, c.sources.winRegions[campaign], "la région " + std::string(key));
            for (std::string_view name : words(w.outlive))
                if (!c.isFactionName(name))
                    missing(name, c.sources.winOutlive[campaign], "de survivre à la faction " + std::string(name));
        }
    }
    // Conditions written for an unknown faction have no Faction to hold them, so the loop above
    // never meets them; only the names kept in the sources show them.
    for (const NamedLine& named : src)
        if (!c.isFactionName(named.name))
            out.push_back(referenceFinding(GameFile::DescrWinConditions, named.line,
                                           "les conditions de victoire nomment la faction " + named.name +
                                               ", qui n'existe pas"));
}

void mercenaryPools(const Context& c, Findings& out)
{
    // The model records a pool on the region's side, as a name in Region, so a pool that lists an
    // unknown region leaves no trace there. The names are therefore taken from the sources.
    for (const NamedLine& named : c.sources.poolRegions)
        if (!c.isRegionName(named.name))
            out.push_back(referenceFinding(GameFile::DescrMercenaries, named.line,
                                           "le groupe de mercenaires " + named.owner + " nomme la région " +
                                               named.name + ", qui n'existe pas"));
}

void musicTypes(const Context& c, Findings& out)
{
    // As with the pools, the model keeps the music type on the region and on the faction, and only
    // the sources still hold a name that matched neither.
    for (const NamedLine& named : c.sources.musicRegions)
        if (!c.isRegionName(named.name))
            out.push_back(referenceFinding(GameFile::DescrSoundsMusicTypes, named.line,
                                           "le type de musique " + named.owner + " nomme la région " + named.name +
                                               ", qui n'existe pas"));
    for (const NamedLine& named : c.sources.musicFactions)
        if (!c.isFactionName(named.name))
            out.push_back(referenceFinding(GameFile::DescrSoundsMusicTypes, named.line,
                                           "le type de musique " + named.owner + " nomme la faction " + named.name +
                                               ", qui n'existe pas"));
}

void namesFile(const Context& c, Findings& out)
{
    // The set holds views into the model's strings, which stay in place while the check runs.
    std::unordered_set<std::string_view> names;
    for (const Region& r : c.data.regions) {
        names.insert(r.name);
        names.insert(r.settlement.name);
    }
    // The strings file has no lines, so the message gives the entry's rank, counted from 1, for
    // the reader to find it by.
    for (std::size_t i = 0; i < c.sources.nameKeys.size(); ++i)
        if (!names.count(c.sources.nameKeys[i]))
            out.push_back({Severity::Warning,
                           "l'entrée n° " + std::to_string(i + 1) + ", " + c.sources.nameKeys[i] +
                               ", ne nomme aucune région ni aucune ville",
                           GameFile::RegionAndSettlementNamesStrings, 0, std::nullopt, {}, {}});
}

// ---- the table -------------------------------------------------------------------------------

using Check = void (*)(const Context&, Findings&);

// Adding a check means raising the size too. Too many entries do not compile, but a size larger
// than the list compiles and leaves null pointers that checkCampaign would call.
constexpr std::array<Check, 20> checks = {
    &layerSizes,   &unknownRegionColours, &legendColours, &regionColours,  &regionsWithoutPixels,
    &regionCities, &regionPorts,          &strayMarkers,  &religionShares, &regionNames,
    &regionCount,  &creatorFactions,      &resources,     &ignoredResources, &characters,
    &idleFactions, &victoryConditions,    &mercenaryPools, &musicTypes,     &namesFile,
};

} // namespace

// Nothing is kept between calls: each one scans the layers again. The findings own their strings,
// so the result can outlive both arguments.
std::vector<Finding> checkCampaign(const CampaignData& data, const CheckSources& sources)
{
    const Context context(data, sources);
    Findings out;
    for (Check check : checks)
        check(context, out);
    // Colours come out of a hash map, so the order of those findings is the sort's alone.
    const auto spot = [](const Finding& f) {
        // A finding without a spot sorts as (-1, -1), ahead of those on the map.
        return f.spot ? std::pair{f.spot->x, f.spot->y} : std::pair{-1, -1};
    };
    std::stable_sort(out.begin(), out.end(), [&](const Finding& a, const Finding& b) {
        if (a.severity != b.severity)
            return a.severity < b.severity;
        // Files are ordered by path and not by their number: map_climates.tga is 0 and
        // descr_regions.txt is 5, yet the latter comes first.
        if (a.file != b.file)
            return filePathOf(a.file) < filePathOf(b.file);
        if (a.line != b.line)
            return a.line < b.line;
        // Two colours of one layer never share a first pixel, so the spot alone gives their
        // findings a fixed order. Findings that still tie keep the order of the table, which needs
        // the sort to be stable.
        return spot(a) < spot(b);
    });
    return out;
}

} // namespace campaign
