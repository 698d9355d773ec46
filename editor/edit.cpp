// Edits: their steps taken back and done again, and the writer that makes them.
#include "edit.h"

#include "campaign/colour.h"

#include <algorithm>
#include <iterator>

namespace editor {

using campaign::CampaignData;
using campaign::LayerIndex;
using platform::Pixel;

bool Touched::anyLayer() const
{
    return std::any_of(layers.begin(), layers.end(), [](bool b) { return b; });
}

// ---- Edit ------------------------------------------------------------------------------------

namespace {

// Redo and undo share this and differ only in the pixel they pass. The run is a stretch of the
// flat pixel vector, and the length test subtracts from the size because adding `count` to `first`
// could wrap round.
void paintRun(CampaignData& data, LayerIndex layer, std::size_t first, std::uint32_t count, Pixel p)
{
    std::vector<Pixel>& pixels = data.layers[layer].pixels();
    // An edit is only ever replayed on the layers it was made on, which keep their sizes; the
    // check keeps a mistake from writing outside the picture.
    if (first > pixels.size() || count > pixels.size() - first)
        return;
    std::fill_n(pixels.begin() + std::ptrdiff_t(first), count, p);
}

// Replaces `count` regions from `at` on with those in `with`; the two numbers may differ, so this
// also inserts and removes. A range outside the list changes nothing.
void splice(std::vector<campaign::Region>& regions, std::size_t at, std::size_t count,
            const std::vector<campaign::Region>& with)
{
    if (at > regions.size() || count > regions.size() - at)
        return;
    const auto where = regions.begin() + std::ptrdiff_t(at);
    regions.erase(where, where + std::ptrdiff_t(count));
    // The position is worked out again because erase invalidates `where`.
    regions.insert(regions.begin() + std::ptrdiff_t(at), with.begin(), with.end());
}

void setFactionAt(CampaignData& data, std::size_t index, const campaign::Faction& value)
{
    if (index < data.factions.size())
        data.factions[index] = value;
}

} // namespace

bool Edit::empty() const
{
    // The selection alone is the window's state, not the campaign's.
    return pixels_.empty() && regions_.empty() && factions_.empty() && !options_;
}

// Steps run in the order they were made. A splice's index refers to the list as the splices before
// it left it, so another order could hit the wrong regions.
void Edit::redo(CampaignData& data, EditorState& state) const
{
    for (const PixelRun& run : pixels_)
        paintRun(data, run.layer, run.first, run.count, run.after);
    for (const RegionSplice& s : regions_)
        splice(data.regions, s.at, s.removed.size(), s.inserted);
    for (const FactionChange& f : factions_)
        setFactionAt(data, f.index, f.after);
    if (options_)
        data.options = options_->after;
    if (selection_)
        state.selectedColour = selection_->after;
}

// Steps run backwards because one pixel, region or faction may have been changed several times.
// For a pixel taken from A to B and then to C, going backwards writes B, then A; going forwards
// would end on B.
void Edit::undo(CampaignData& data, EditorState& state) const
{
    for (auto run = pixels_.rbegin(); run != pixels_.rend(); ++run)
        paintRun(data, run->layer, run->first, run->count, run->before);
    for (auto s = regions_.rbegin(); s != regions_.rend(); ++s)
        splice(data.regions, s->at, s->inserted.size(), s->removed);
    for (auto f = factions_.rbegin(); f != factions_.rend(); ++f)
        setFactionAt(data, f->index, f->before);
    // Options and selection are kept as one first-to-last pair, so no order matters within them.
    if (options_)
        data.options = options_->before;
    if (selection_)
        state.selectedColour = selection_->before;
}

// The answer is the same for undo and redo, since both go over the same places. A faction changed
// several times is listed once.
Touched Edit::touched() const
{
    Touched t;
    for (const PixelRun& run : pixels_)
        t.layers[std::size_t(run.layer)] = true;
    t.regions = !regions_.empty();
    for (const FactionChange& f : factions_)
        if (std::find(t.factions.begin(), t.factions.end(), f.index) == t.factions.end())
            t.factions.push_back(f.index);
    t.options = options_.has_value();
    t.selection = selection_.has_value();
    return t;
}

// `later` must have been made on the data as this edit left it: its steps go after the ones here,
// and undo depends on that order.
void Edit::append(Edit&& later)
{
    // A pencil's next pixel often lies beside the last one on the same row with the same colours.
    for (PixelRun& run : later.pixels_) {
        if (!pixels_.empty()) {
            PixelRun& last = pixels_.back();
            // Runs join only if the new one starts right where the last one ends: one at 10 with 3
            // pixels takes in one starting at 13. The colours must match because a run holds a
            // single before and a single after. A stroke going left is not joined.
            if (last.layer == run.layer && last.before == run.before && last.after == run.after &&
                last.first + last.count == run.first) {
                last.count += run.count;
                continue;
            }
        }
        pixels_.push_back(run);
    }
    std::move(later.regions_.begin(), later.regions_.end(), std::back_inserter(regions_));
    std::move(later.factions_.begin(), later.factions_.end(), std::back_inserter(factions_));
    // The earliest before and the latest after are kept and the states between are dropped, so
    // undo goes back to the start in one step. The selection below follows the same rule.
    if (later.options_)
        options_ = options_ ? Swap<campaign::CampaignOptions>{options_->before, later.options_->after} : later.options_;
    if (later.selection_)
        selection_ = selection_ ? Swap<std::int32_t>{selection_->before, later.selection_->after} : later.selection_;
}

// An estimate: pixel runs count by capacity, as spare room is held too, while regions and factions
// count by their plain size, without memory they hold elsewhere. Options and selection are left
// out.
std::size_t Edit::bytes() const
{
    std::size_t n = name_.size() + pixels_.capacity() * sizeof(PixelRun);
    for (const RegionSplice& s : regions_)
        n += (s.removed.size() + s.inserted.size()) * sizeof(campaign::Region);
    n += factions_.size() * sizeof(FactionChange);
    return n;
}

// ---- Change ----------------------------------------------------------------------------------

Change::Change(CampaignData& data, EditorState& state, std::string name)
    : data_(data), state_(state), edit_(std::move(name))
{
}

// Only records; the caller does the writing and must read `before` ahead of it. Leaving out runs
// that change nothing lets Edit::empty tell whether the campaign changed.
void Change::keepPixels(LayerIndex layer, std::size_t first, std::uint32_t count, Pixel before, Pixel after)
{
    if (count == 0 || before == after)
        return;
    edit_.pixels_.push_back({layer, first, count, before, after});
}

void Change::setPixel(LayerIndex layer, int x, int y, campaign::Colour colour)
{
    platform::Image& image = data_.layers[layer];
    if (!image.contains(x, y))
        return;
    const Pixel after = campaign::pixelFromColour(colour);
    // Pixels are stored row by row: (3, 2) in a picture 100 wide is 2 * 100 + 3 = 203.
    const std::size_t at = std::size_t(y) * std::size_t(image.width()) + std::size_t(x);
    // The old pixel has to be recorded before the next line overwrites it.
    keepPixels(layer, at, 1, image.pixels()[at], after);
    image.pixels()[at] = after;
}

void Change::fill(LayerIndex layer, int x, int y, campaign::Colour colour)
{
    platform::Image& image = data_.layers[layer];
    if (!image.contains(x, y))
        return;
    // Taken before the fill overwrites it. This one value is recorded for the whole filled area,
    // so it relies on floodFill spreading only over pixels equal to the starting one.
    const Pixel before = image.pixel(x, y);
    const Pixel after = campaign::pixelFromColour(colour);
    const std::size_t width = std::size_t(image.width());
    platform::floodFill(image, x, y, after, [&](platform::RowSpan span) {
        // `right` is part of the span, hence the + 1: columns 4 to 9 of row 2, in a picture 100
        // wide, make a run of 6 pixels from 204.
        keepPixels(layer, std::size_t(span.y) * width + std::size_t(span.left), std::uint32_t(span.right - span.left + 1),
                   before, after);
    });
}

void Change::replaceColour(LayerIndex layer, campaign::Colour from, campaign::Colour to)
{
    std::vector<Pixel>& pixels = data_.layers[layer].pixels();
    const Pixel after = campaign::pixelFromColour(to);
    // Runs of equal words: a decoder may have left different top bytes on pixels of one colour,
    // and taking the edit back must give each its own word again.
    for (std::size_t i = 0; i < pixels.size();) {
        if (!campaign::pixelHasColour(pixels[i], from)) {
            ++i;
            continue;
        }
        const Pixel before = pixels[i];
        std::size_t end = i + 1;
        // The search compares whole words, not colours, so that one `before` is right for the
        // entire run. The run's count has 32 bits; a longer stretch goes on in a further run.
        while (end < pixels.size() && pixels[end] == before && end - i < UINT32_MAX)
            ++end;
        keepPixels(layer, i, std::uint32_t(end - i), before, after);
        std::fill(pixels.begin() + std::ptrdiff_t(i), pixels.begin() + std::ptrdiff_t(end), after);
        i = end;
    }
}

void Change::spliceRegions(std::size_t at, std::size_t count, std::vector<campaign::Region> with)
{
    std::vector<campaign::Region>& regions = data_.regions;
    if (at > regions.size() || count > regions.size() - at)
        return;
    const auto first = regions.begin() + std::ptrdiff_t(at);
    // Copied before the splice erases them, both for undo and to drop a replacement that changes
    // nothing.
    std::vector<campaign::Region> removed(first, first + std::ptrdiff_t(count));
    if (removed == with)
        return;
    splice(regions, at, count, with);
    // `with` can be moved from only now, after splice has copied its regions into the list.
    edit_.regions_.push_back({at, std::move(removed), std::move(with)});
}

void Change::setRegion(std::size_t index, campaign::Region region)
{
    // An index past the end is ignored by the range check in spliceRegions.
    spliceRegions(index, 1, {std::move(region)});
}

void Change::setFaction(std::size_t index, campaign::Faction faction)
{
    if (index >= data_.factions.size() || data_.factions[index] == faction)
        return;
    // The old value is stored before it is overwritten, and `faction` is copied here because the
    // next line moves it away. Repeated calls add entries of their own, which undo takes back last
    // first.
    edit_.factions_.push_back({index, data_.factions[index], faction});
    data_.factions[index] = std::move(faction);
}

void Change::setOptions(campaign::CampaignOptions options)
{
    if (data_.options == options)
        return;
    // A second call in the same change keeps the first call's before, so undo restores the options
    // from before the whole change.
    const campaign::CampaignOptions before = edit_.options_ ? edit_.options_->before : data_.options;
    data_.options = std::move(options);
    edit_.options_ = Edit::Swap<campaign::CampaignOptions>{before, data_.options};
}

void Change::select(std::int32_t colour)
{
    if (state_.selectedColour == colour)
        return;
    // As with the options, the first before stays: selecting 7 and then 9 from 5 leaves the pair 5
    // and 9. A change that only selects still counts as empty.
    const std::int32_t before = edit_.selection_ ? edit_.selection_->before : state_.selectedColour;
    state_.selectedColour = colour;
    edit_.selection_ = Edit::Swap<std::int32_t>{before, colour};
}

} // namespace editor
