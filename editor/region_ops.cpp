// The region panel's operations on the model and the layers.
#include "region_ops.h"

#include "texts.h"

#include "campaign/colour.h"
#include "campaign/field_rules.h"
#include "campaign/text_fields.h"

#include <algorithm>
#include <array>

namespace editor {

using campaign::CampaignData;
using campaign::Colour;
using campaign::LayerIndex;
using campaign::Region;

namespace {

// Edits the regions of a campaign while keeping the region list, the regions layer, the city and
// port marks on the overlay and the selection in step. The selection is a colour, not an index, so
// an operation on the selected region first looks up the region bearing that colour. An edit then
// copies the region, alters the copy and hands it back through Change. For the panel, regionForm
// turns stored keys into list rows, and validateRegion checks a form and turns its rows back into
// keys.
template <typename Data, typename R>
R* findSelected(Data& data, const EditorState& state)
{
    // A negative colour means nothing is selected, so it is answered before any region is
    // compared.
    if (state.selectedColour < 0)
        return nullptr;
    for (R& region : data.regions)
        if (region.colour == state.selectedColour)
            return &region;
    return nullptr;
}

bool colourInUse(const CampaignData& data, Colour c)
{
    return std::any_of(data.regions.begin(), data.regions.end(), [c](const Region& r) { return r.colour == c; });
}

void paintOverlay(Change& change, int x, int y, Colour c)
{
    change.setPixel(LayerIndex::SettlementsAndPorts, x, y, c);
}

// (0, 0) is what a region without a city or a port holds: the pixel there is another's, if any.
void paintOverlayOut(Change& change, int x, int y)
{
    if (x != 0 || y != 0)
        paintOverlay(change, x, y, campaign::overlaySettlementsBackground);
}

// Every faction's victory conditions follow a region's key: renamed with it, or left out with
// the deleted region when `to` is empty.
void followRegionKey(Change& change, const std::string& from, const std::string& to)
{
    const std::vector<campaign::Faction>& factions = change.data().factions;
    for (std::size_t i = 0; i < factions.size(); ++i) {
        // The model is only readable here, so each faction is copied, edited and set back whole,
        // even when none of its conditions named the region.
        campaign::Faction f = factions[i];
        for (campaign::WinConditions* c : {&f.shortCampaign, &f.longCampaign}) {
            if (c->holdRegions.empty())
                continue;
            // Built aside and moved in after the loop, because the entries are still being read
            // from holdRegions while it runs.
            std::string kept;
            for (std::string_view entry : campaign::splitAt(c->holdRegions, '\t')) {
                // The count follows the last comma, as the file's writer puts it.
                const std::size_t comma = entry.rfind(',');
                // Without a comma, rfind gives npos and substr takes the whole entry as the key.
                // Renaming A to B turns "A,5" into "B,5" and a bare "A" into "B"; "AB,5" stays,
                // since the whole key is compared.
                if (entry.substr(0, comma) != from) {
                    campaign::appendTabJoined(kept, entry);
                } else if (!to.empty()) {
                    campaign::appendTabJoined(kept, to + std::string(comma == std::string_view::npos ? std::string_view()
                                                                                                    : entry.substr(comma)));
                }
            }
            c->holdRegions = std::move(kept);
        }
        change.setFaction(i, std::move(f));
    }
}

// Works by address: `region` must be an element of data.regions itself. A copy, or a pointer kept
// across a splice, would give a meaningless index.
std::size_t indexOf(const CampaignData& data, const Region& region)
{
    return std::size_t(&region - data.regions.data());
}

// Ownership of a tile is read from the regions layer, where land is nothing but pixels of the
// region's colour; the model holds no list of tiles.
bool tileHasSelectedColour(const CampaignData& data, const EditorState& state, Point tile)
{
    return state.selectedColour >= 0 &&
           data.layers.colourAt(LayerIndex::Regions, tile.x, tile.y) == state.selectedColour;
}

// The first row whose name equals `key` exactly, or -1 for a key that the list does not hold.
// Callers keep that -1 as "no row", which storeKey later skips.
template <typename List>
int rowOf(const List& list, const std::string& key)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == key)
            return int(i);
    return -1;
}

std::vector<std::string> trimmedParts(const std::string& list, char separator)
{
    std::vector<std::string> parts;
    // Empty text must give no parts at all, so that a settlement without buildings does not show
    // one blank row.
    if (list.empty())
        return parts;
    for (std::string_view part : campaign::splitAt(list, separator))
        parts.emplace_back(campaign::trimSpaces(part));
    return parts;
}

// Puts the separator between parts only: "a" and "b" with ", " give "a, b", one part stands alone,
// and no parts give an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// The reverse of rowOf. A row outside the list, -1 included, leaves the field as it was, so a key
// that matched nothing survives being shown and stored again.
template <typename List>
void storeKey(std::string& field, const List& list, int row)
{
    if (row >= 0 && std::size_t(row) < list.size())
        field = list[std::size_t(row)].name;
}

} // namespace

Region* selectedRegion(CampaignData& data, const EditorState& state)
{
    return findSelected<CampaignData, Region>(data, state);
}
// The template's region type cannot be deduced from the arguments, so both overloads name it. Here
// it is const, which keeps a read-only campaign from handing out a writable region.
const Region* selectedRegion(const CampaignData& data, const EditorState& state)
{
    return findSelected<const CampaignData, const Region>(data, state);
}

bool isSeaColour(Colour c) { return campaign::isSeaRegionColour(c); }

// Draws until a colour is free instead of searching for one. Each draw is tested against the
// reserved colours and all regions; the loop has no other way out.
Colour randomRegionColour(const CampaignData& data, std::mt19937& random)
{
    std::uniform_int_distribution<int> component(0, 255);
    for (;;) {
        // Separate declarators run from left to right, so a seeded generator always fills red,
        // green and blue in the same order. As arguments of one call their order would be
        // unspecified.
        const int red = component(random), green = component(random), blue = component(random);
        const Colour candidate = campaign::colourFromRgb(red, green, blue);
        if (!campaign::isReservedRegionColour(candidate) && !colourInUse(data, candidate))
            return candidate;
    }
}

int changeRegionColour(Change& change, Colour c, std::mt19937& random)
{
    const CampaignData& data = change.data();
    const EditorState& state = change.state();
    // Answered before the selection is looked at, so a random colour can be asked for with nothing
    // selected.
    if (c == 0)
        return randomRegionColour(data, random);
    if (state.selectedColour < 0)
        return colourNoSelection;
    const bool deletion = c < 0;
    if (deletion)
        c = -c;
    if (campaign::isReservedRegionColour(c))
        return colourReserved;
    // A deletion skips this test because the heir's colour is in use by definition. For a recolour
    // the selected region counts too, so choosing its present colour also answers colourUsed.
    if (!deletion && colourInUse(data, c))
        return colourUsed;
    const Region* region = selectedRegion(data, state);
    // Checked before anything is painted: a recolour that found no region changes nothing.
    if (!deletion && !region)
        return colourLost;
    // Must come before select(c): the old colour is read from the state, and after the selection
    // moved it would already be the new one.
    change.replaceColour(LayerIndex::Regions, state.selectedColour, c);
    if (!deletion) {
        Region recoloured = *region;
        recoloured.colour = c;
        change.setRegion(indexOf(data, *region), std::move(recoloured));
        // The selection follows last. Left on the old colour, it would match no region and the
        // next lookup would fail.
        change.select(c);
    }
    return colourChanged;
}

RegionOutcome createRegion(Change& change, std::mt19937& random)
{
    const CampaignData& data = change.data();
    // Any one of the four default names is enough to refuse, since a second new region would clash
    // with the first on the names validateRegion wants unique.
    for (const Region& r : data.regions)
        if (r.name == texts::defaultRegionName || r.displayName == texts::defaultRegionDisplayName ||
            r.settlement.name == texts::defaultCityName || r.settlement.displayName == texts::defaultCityDisplayName)
            return {texts::oneAtATime, {}};
    Region region;
    region.colour = randomRegionColour(data, random);
    region.name = texts::defaultRegionName;
    region.displayName = texts::defaultRegionDisplayName;
    region.settlement.name = texts::defaultCityName;
    region.settlement.displayName = texts::defaultCityDisplayName;
    region.farmingLevel = 1;
    region.triumphValue = 5;
    region.settlement.population = 400;
    region.resources = "none";
    // With an empty list there is no front() to take, so the key simply stays unset; the same
    // holds for the factions and music types below.
    if (!data.rebelTypes.empty())
        region.rebelType = data.rebelTypes.front().name;
    if (!data.factions.empty())
        region.creatorFaction = region.ownerFaction = data.factions.front().name;
    if (!data.musicTypes.empty())
        region.musicType = data.musicTypes.front();
    region.religionShares[0] = 100;
    // Read before the region is moved into the list, for the selection afterwards. Nothing is
    // painted here: the new region gets land only when its colour is drawn on the regions layer.
    const Colour colour = region.colour;
    change.spliceRegions(data.regions.size(), 0, {std::move(region)});
    change.select(colour);
    return {};
}

DeleteOutcome deleteRegion(Change& change)
{
    const CampaignData& data = change.data();
    const EditorState& state = change.state();
    DeleteOutcome out;
    if (state.selectedColour < 0) {
        out.error = texts::noRegionSelected;
        return out;
    }
    // The land needs an heir, so the last region cannot go. This also guarantees that the list is
    // not empty when the heir is read below.
    if (data.regions.size() == 1) {
        out.error = texts::lastRegion;
        return out;
    }
    const Region* doomed = selectedRegion(data, state);
    if (!doomed) {
        out.fatal = texts::deleteLost;
        return out;
    }
    // Index and colour are taken now, and the marks and victory conditions handled now, because
    // `doomed` points into the list and no longer means this region after the splice.
    const std::size_t index = indexOf(data, *doomed);
    const Colour doomedColour = doomed->colour;
    paintOverlayOut(change, doomed->settlement.x, doomed->settlement.y);
    paintOverlayOut(change, doomed->portX, doomed->portY);
    followRegionKey(change, doomed->name, {});
    change.spliceRegions(index, 1, {});
    // An index into the shortened list. Deleting region 3 gives heir 2; deleting region 0 gives
    // heir 0, which was region 1 before.
    out.heir = index == 0 ? 0 : index - 1;
    // The heir's colour came from the model, so it is never reserved; the layer follows it.
    const Colour heir = data.regions[out.heir].colour;
    change.replaceColour(LayerIndex::Regions, doomedColour, heir);
    change.select(heir);
    return out;
}

bool moveRegionRow(Change& change, std::size_t row, bool up)
{
    const std::vector<Region>& regions = change.data().regions;
    if (row >= regions.size() || (up && row == 0) || (!up && row + 1 >= regions.size()))
        return false;
    // Both directions become one swap of `first` and the row after it: row 4 up and row 3 down
    // each exchange 3 and 4. The new pair is copied before the splice replaces the old one.
    const std::size_t first = up ? row - 1 : row;
    change.spliceRegions(first, 2, {regions[first + 1], regions[first]});
    return true;
}

MarkerMove moveSettlement(Change& change, Point tile)
{
    const CampaignData& data = change.data();
    const Region* region = selectedRegion(data, change.state());
    if (!region || !tileHasSelectedColour(data, change.state(), tile))
        return MarkerMove::Ignored;
    // A port at (0, 0) means no port, so the comparison is made only for a real one; otherwise
    // tile (0, 0) would be refused to a region that has none.
    if ((region->portX != 0 || region->portY != 0) && tile.x == region->portX && tile.y == region->portY)
        return MarkerMove::OnOtherMarker;
    Region moved = *region;
    // The old mark goes out before the new one is painted. In the other order, a move onto the
    // same tile would erase the mark just set.
    paintOverlayOut(change, moved.settlement.x, moved.settlement.y);
    paintOverlay(change, tile.x, tile.y, campaign::overlayCityColour);
    moved.settlement.x = tile.x;
    moved.settlement.y = tile.y;
    change.setRegion(indexOf(data, *region), std::move(moved));
    return MarkerMove::Moved;
}

MarkerMove movePort(Change& change, Point tile)
{
    const CampaignData& data = change.data();
    const Region* region = selectedRegion(data, change.state());
    if (!region || !tileHasSelectedColour(data, change.state(), tile))
        return MarkerMove::Ignored;
    // Looks at the regions layer beside the tile. Only the four direct neighbours are asked, so
    // water touching the tile by a corner does not make it a coast.
    const auto sea = [&](int dx, int dy) {
        return isSeaColour(data.layers.colourAt(LayerIndex::Regions, tile.x + dx, tile.y + dy));
    };
    if (!sea(1, 0) && !sea(-1, 0) && !sea(0, 1) && !sea(0, -1))
        return MarkerMove::NotBySea;
    if (tile.x == region->settlement.x && tile.y == region->settlement.y)
        return MarkerMove::OnOtherMarker;
    Region moved = *region;
    paintOverlayOut(change, moved.portX, moved.portY);
    paintOverlay(change, tile.x, tile.y, campaign::overlayPortColour);
    moved.portX = tile.x;
    moved.portY = tile.y;
    change.setRegion(indexOf(data, *region), std::move(moved));
    return MarkerMove::Moved;
}

std::string deletionQuestion(const CampaignData& data, const EditorState& state)
{
    const Region* doomed = selectedRegion(data, state);
    if (!doomed)
        return {};
    const std::size_t index = indexOf(data, *doomed);
    // Nothing is removed yet, so the heir of region 0 is still at index 1 here, where deleteRegion
    // finds the same region at 0 after its splice.
    const Region* heir = data.regions.size() < 2 ? nullptr : &data.regions[index == 0 ? 1 : index - 1];
    std::string text = "Supprimer la région « " + doomed->displayName + " » ? Sa ville « " +
                       doomed->settlement.displayName + " »";
    // An owner key that matches no faction just leaves this clause out of the sentence.
    if (const campaign::Faction* owner = campaign::findByName(data.factions, doomed->ownerFaction))
        text += ", tenue par " + owner->displayName + ",";
    const std::size_t buildings =
        doomed->settlement.buildings.empty() ? 0 : campaign::splitAt(doomed->settlement.buildings, '\t').size();
    if (buildings == 0)
        text += " sera perdue.";
    else if (buildings == 1)
        text += " et son bâtiment seront perdus.";
    else
        text += " et ses " + std::to_string(buildings) + " bâtiments seront perdus.";
    // The characters stay where they stand, which becomes the heir's land.
    const std::size_t standing = std::size_t(std::count_if(data.characters.begin(), data.characters.end(), [&](const auto& c) {
        // Records have no place on the map and are skipped; the others count when the pixel under
        // them has the doomed region's colour.
        return !c.isRecord && data.layers.colourAt(LayerIndex::Regions, c.x, c.y) == doomed->colour;
    }));
    if (standing > 0 && heir)
        text += standing == 1 ? "\r\nLe personnage qui s'y trouve restera sur le territoire de « " + heir->displayName + " »."
                              : "\r\nLes " + std::to_string(standing) +
                                    " personnages qui s'y trouvent resteront sur le territoire de « " +
                                    heir->displayName + " ».";
    return text;
}

RegionForm emptyRegionForm(const CampaignData& data)
{
    RegionForm form;
    form.religionShares.assign(data.religions.size(), 0);
    return form;
}

// Only reads. Keys that match no row come out as -1, which the panel shows as no choice and
// validateRegion takes as "leave it alone".
RegionForm regionForm(const CampaignData& data, const Region& region)
{
    RegionForm form;
    form.name = region.name;
    form.displayName = region.displayName;
    form.settlementName = region.settlement.name;
    form.settlementDisplayName = region.settlement.displayName;
    form.cityX = region.settlement.x;
    form.cityY = region.settlement.y;
    form.portX = region.portX;
    form.portY = region.portY;
    form.triumphValue = region.triumphValue;
    form.farmingLevel = region.farmingLevel;
    form.colour = region.colour;
    form.creatorRow = rowOf(data.factions, region.creatorFaction);
    form.ownerRow = rowOf(data.factions, region.ownerFaction);
    form.rebelRow = rowOf(data.rebelTypes, region.rebelType);
    // An empty pool keeps the form's default row 0, "(Aucun)". A pool found at place 2 gives row
    // 3, while an unknown one gives -1 so that it is not mistaken for none.
    if (!region.mercenaryPool.empty()) {
        const int pool = rowOf(data.mercenaryPools, region.mercenaryPool);
        form.mercenaryRow = pool < 0 ? -1 : pool + 1;
    }
    form.musicRow = -1;
    // Music types are plain strings without a `name`, so rowOf cannot search them. An empty type
    // ends the loop at once and leaves -1.
    for (std::size_t i = 0; i < data.musicTypes.size() && !region.musicType.empty(); ++i)
        if (data.musicTypes[i] == region.musicType) {
            form.musicRow = int(i);
            break;
        }
    form.population = region.settlement.population;
    // Levels 0 to 5 have a row. Any other value shows none and, through validateRegion's own range
    // test, stays in the model untouched.
    form.levelRow = region.settlement.level >= 0 && region.settlement.level < 6 ? region.settlement.level : -1;
    form.kind = region.settlement.isCastle == 1 ? SettlementKind::Castle : SettlementKind::Town;
    form.buildings = trimmedParts(region.settlement.buildings, '\t');
    // The word "none" stands for an empty list, so it is not shown as a resource; validateRegion
    // writes it back when the list is empty.
    if (region.resources != "none")
        form.resources = trimmedParts(region.resources, ',');
    for (std::size_t i = 0; i < data.religions.size() && i < region.religionShares.size(); ++i)
        form.religionShares.push_back(region.religionShares[i]);
    return form;
}

// Every refusal returns before the first write, so a rejected form leaves the campaign as it was.
// The region is then stored in one setRegion call.
RegionOutcome validateRegion(Change& change, const RegionForm& form)
{
    const CampaignData& data = change.data();
    const EditorState& state = change.state();
    if (state.selectedColour < 0)
        return {texts::noRegionSelected, {}};
    const Region* target = selectedRegion(data, state);
    if (!target)
        return {{}, texts::validateLost};
    // The keys as the readers would give them back, refused when they could not read them at all.
    const std::string name = campaign::storedField(form.name);
    const std::string settlementName = campaign::storedField(form.settlementName);
    for (const auto& [label, key] : {std::pair{texts::regionKeyLabel, &name}, std::pair{texts::cityKeyLabel, &settlementName}})
        if (std::string refusal = campaign::fieldRefusal(campaign::FieldKind::Key, label, *key); !refusal.empty())
            return {std::move(refusal), {}};
    // The target is left out by address, not by name, so that keeping its own names is no clash.
    const auto taken = [&](auto field, const std::string& value) {
        for (const Region& other : data.regions)
            if (&other != target && field(other) == value)
                return true;
        return false;
    };
    if (taken([](const Region& r) { return r.name; }, name))
        return {"L'identifiant " + name + " est déjà attribué à une autre région !", {}};
    if (taken([](const Region& r) { return r.settlement.name; }, settlementName))
        return {"L'identifiant " + settlementName + " est déjà attribué à une autre ville !", {}};
    if (taken([](const Region& r) { return r.displayName; }, form.displayName))
        return {"Une autre région s'appelle déjà '" + form.displayName + "' !", {}};
    if (taken([](const Region& r) { return r.settlement.displayName; }, form.settlementDisplayName))
        return {"Une autre ville s'appelle déjà '" + form.settlementDisplayName + "' !", {}};

    // Starts from the stored region, so whatever the form does not carry, and whatever a missing
    // row skips, keeps its value.
    Region r = *target;
    r.name = name;
    r.settlement.name = settlementName;
    r.settlement.displayName = form.settlementDisplayName;
    r.displayName = form.displayName;
    // The clamp comes before the narrowing to eight bits: 300 is stored as 20, whereas a bare cast
    // would make it 44.
    r.triumphValue = std::int8_t(std::clamp(form.triumphValue, 0, 20));
    r.farmingLevel = std::int8_t(std::clamp(form.farmingLevel, 0, 20));
    storeKey(r.creatorFaction, data.factions, form.creatorRow);
    // A creator chosen here is the settlement's too; an unchanged one leaves the settlement's own,
    // which descr_strat.txt may give apart from the region's.
    if (r.creatorFaction != target->creatorFaction)
        r.settlement.creatorFaction = r.creatorFaction;
    storeKey(r.ownerFaction, data.factions, form.ownerRow);
    storeKey(r.rebelType, data.rebelTypes, form.rebelRow);
    // Row 0 is a real choice, no pool, and clears the key. Row 3 stores pool 2, and -1 becomes -2,
    // which storeKey ignores.
    if (form.mercenaryRow == 0)
        r.mercenaryPool.clear();
    else
        storeKey(r.mercenaryPool, data.mercenaryPools, form.mercenaryRow - 1);
    if (form.musicRow >= 0 && std::size_t(form.musicRow) < data.musicTypes.size())
        r.musicType = data.musicTypes[std::size_t(form.musicRow)];
    r.settlement.population = std::clamp(form.population, 400, 72000);
    if (form.levelRow >= 0 && form.levelRow < 6)
        r.settlement.level = std::int8_t(form.levelRow);
    if (form.kind != SettlementKind::None)
        r.settlement.isCastle = form.kind == SettlementKind::Castle ? 1 : 0;
    r.settlement.buildings = joined(form.buildings, "\t");
    // Written with a comma and a space; regionForm splits at the comma and trims the space, so the
    // list comes back the same.
    r.resources = form.resources.empty() ? std::string("none") : joined(form.resources, ", ");
    // Stops at the shorter of the two lists, so shares without a row in the form are not touched.
    // Each is limited by itself; their sum is not looked at here.
    for (std::size_t i = 0; i < form.religionShares.size() && i < r.religionShares.size(); ++i)
        r.religionShares[i] = std::int8_t(std::clamp(form.religionShares[i], 0, 100));
    // A copy, because `target` points at the region that setRegion is about to replace, and the
    // old key is still needed to find it in the victory conditions.
    const std::string oldName = target->name;
    change.setRegion(indexOf(data, *target), std::move(r));
    if (oldName != name)
        followRegionKey(change, oldName, name);
    return {};
}

// A plain sum, 0 for an empty list: 60 and 30 give 90, which religionTotalIsRight does not accept.
int religionTotal(const std::vector<int>& shares)
{
    int total = 0;
    for (int s : shares)
        total += s;
    return total;
}

SettlementKind toggledKind(SettlementKind kind)
{
    // Without a default label, a compiler that checks enum switches can point here when a kind is
    // added.
    switch (kind) {
    case SettlementKind::Town:
        return SettlementKind::Castle;
    case SettlementKind::Castle:
        return SettlementKind::Town;
    case SettlementKind::None:
        break;
    }
    return kind;
}

} // namespace editor
