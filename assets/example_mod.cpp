// Generator of the sample campaign mod: the coast, its regions and layers, and every game text file.
#include "assets/example_mod.h"

#include "platform/file_io.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace assets {

// Builds a whole campaign mod in memory from nothing but a size. makeWorld shapes the map and its
// regions, makeCampaign lays owners, towns, faiths and people over it, and the picture and text
// writers below turn that finished campaign into file bytes. World, campaign and pictures each
// draw from their own seeded generator, and since draws come off one stream in turn, adding or
// moving a draw changes what follows it. makeExampleMod pairs its results with these paths by
// index, so the two orders must change together; writeExampleMod then puts the files on disk.
const std::array<std::string_view, 18> exampleModPaths = {
    "data/world/maps/base/map_climates.tga",
    "data/world/maps/base/map_ground_types.tga",
    "data/world/maps/base/map_heights.tga",
    "data/world/maps/base/map_regions.tga",
    "data/world/maps/base/map_features.tga",
    "data/world/maps/base/descr_regions.txt",
    "data/world/maps/base/descr_sounds_music_types.txt",
    "data/world/maps/campaign/imperial_campaign/descr_strat.txt",
    "data/world/maps/campaign/imperial_campaign/descr_mercenaries.txt",
    "data/world/maps/campaign/imperial_campaign/descr_win_conditions.txt",
    "data/text/rebel_faction_descr.txt.strings.bin",
    "data/text/religions.txt.strings.bin",
    "data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin",
    "data/text/expanded.txt.strings.bin",
    "data/descr_sm_factions.txt",
    "data/descr_rebel_factions.txt",
    "data/descr_religions.txt",
    "data/export_descr_buildings.txt",
};

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------------------------
// Randomness and noise. Everything below draws from these with fixed seeds, so a mod generated
// twice is the same mod byte for byte.

struct Rng {
    // The whole state is one counter, so any seed will do, zero included, and copying an Rng would
    // replay the same numbers. Functions here take it by reference for that reason.
    std::uint64_t state;

    // The counter steps by an odd constant and wraps around 64 bits by design, so it visits all
    // 2^64 states before repeating. The shifts and multiplications then scatter neighbouring
    // counters into unrelated results.
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1, so below(17) yields 0 to 16. n must be at least 1, since zero would be a
    // division by zero; callers with a list that may be empty check it first.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result can be 0 but never
    // reaches 1.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
};

// Value noise: one random value per lattice point, eased bilinearly in between. A lattice the size
// of the map is cheap to sample, which keeps the large map within seconds in an unoptimised build.
class Lattice {
public:
    // The three spare columns and rows give at() a right and upper neighbour even at the far edge:
    // width 240 with cell 60 makes 4 + 3 = 7 columns. The number of draws taken from rng depends
    // on these counts, so a changed cell size shifts all later draws.
    Lattice(int width, int height, double cell, Rng& rng)
        : cell_(cell), columns_(int(width / cell) + 3), rows_(int(height / cell) + 3),
          values_(std::size_t(columns_) * std::size_t(rows_))
    {
        for (double& v : values_)
            v = rng.unit() * 2 - 1;
    }

    // Coordinates below zero are read as zero and those past the last cell hold the edge value, so
    // callers may sample outside the map. groundPicture does so when it swaps x and y on a map
    // wider than it is high.
    double at(double x, double y) const
    {
        // Plain comparisons: this runs tens of millions of times, in unoptimised builds too.
        const double fx = x > 0 ? x / cell_ : 0.0, fy = y > 0 ? y / cell_ : 0.0;
        int ix = int(fx), iy = int(fy);
        // Stopping at the last but one column and row keeps the reads of the right and upper
        // neighbours inside the array.
        ix = ix < columns_ - 2 ? ix : columns_ - 2;
        iy = iy < rows_ - 2 ? iy : rows_ - 2;
        double tx = fx - ix, ty = fy - iy;
        // Once the index has been held back, the fraction can exceed 1; without this cap the value
        // would be extrapolated far beyond the lattice's range.
        tx = tx < 1.0 ? tx : 1.0;
        ty = ty < 1.0 ? ty : 1.0;
        // The easing curve is flat at 0 and 1, so no creases show along the lattice lines. A
        // fraction of 0.25, for example, becomes 0.0625 * 2.5 = 0.156.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        const double* row0 = &values_[std::size_t(iy) * std::size_t(columns_) + std::size_t(ix)];
        const double* row1 = row0 + columns_;
        const double a = row0[0] + (row0[1] - row0[0]) * tx;
        const double b = row1[0] + (row1[1] - row1[0]) * tx;
        return a + (b - a) * ty;
    }

private:
    double cell_;
    // These must stay declared ahead of values_, because members are initialised in declaration
    // order and the array's size is computed from both.
    int columns_, rows_;
    std::vector<double> values_;
};

// Octaves from `cell` down, each half the size and half the weight; roughly in [-1, 1].
class Noise {
public:
    Noise(int width, int height, double cell, int octaves, Rng& rng)
    {
        // Three octaves from cell 12 give cells 12, 6 and 3 with weights 1, 0.5 and 0.25; divided
        // by their total of 1.75 they become about 0.57, 0.29 and 0.14. Cells under 1.5 tiles are
        // left out, as they would be little more than per-tile static. If none remain, there is
        // nothing to divide and at() gives 0.
        double weight = 1, total = 0;
        for (int o = 0; o < octaves && cell >= 1.5; ++o, cell /= 2, weight /= 2) {
            layers_.emplace_back(width, height, cell, rng);
            weights_.push_back(weight);
            total += weight;
        }
        for (double& w : weights_)
            w /= total;
    }

    double at(double x, double y) const
    {
        double sum = 0;
        const Lattice* layer = layers_.data();
        const double* weight = weights_.data();
        for (std::size_t i = 0, n = layers_.size(); i < n; ++i)
            sum += layer[i].at(x, y) * weight[i];
        return sum;
    }

private:
    std::vector<Lattice> layers_;
    std::vector<double> weights_;
};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Eased step from 0 at or below a to 1 at or above b; a and b must differ. smoothstep(0.3, 0.9,
// 0.6) sits halfway and gives 0.5.
double smoothstep(double a, double b, double v)
{
    const double t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// ---------------------------------------------------------------------------------------------
// The map: which tile is sea, lake or land, which region owns each land tile, and the fields the
// layer pictures are painted from. Tile (x, y) counts y from the bottom, as the campaign file does.

enum Kind : std::uint8_t { Sea, Lake, Land };

struct Rgb {
    int r, g, b;
};

// Needed by the std::set in regionColours, which treats two colours as the same when neither sorts
// before the other.
bool operator<(Rgb a, Rgb b) { return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b); }

struct Point {
    int x, y;
};

struct RegionPlace {
    Point city;
    // A negative x means the region has no port; the region picture, the occupied list and the
    // quay building all test for that.
    Point port{-1, -1};
    Rgb colour{};
};

// The per-tile arrays share one index, given by at(), and a region's number is its index in
// places. They are filled stage by stage in makeWorld, so a function may only read the fields that
// earlier stages have set. Once growRegions has run, each Land tile has an owner and each water
// tile has region -1.
struct World {
    int width = 0, height = 0;
    std::vector<Kind> kind;
    std::vector<int> region;     // -1 on water
    std::vector<int> landDist;   // steps to the nearest water tile, 0 on water
    std::vector<int> waterDist;  // steps to the nearest land tile, 0 on land
    std::vector<double> elevation; // 0..1 on land, -1..0 under the sea
    std::vector<RegionPlace> places;
    std::vector<std::vector<Point>> rivers;

    // Row by row from the bottom. There is no range check, so neighbours must pass inside() before
    // they are turned into an index.
    std::size_t at(int x, int y) const { return std::size_t(y) * std::size_t(width) + std::size_t(x); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool water(int x, int y) const { return kind[at(x, y)] != Land; }
};

// The directions come in opposite pairs, 0 with 1 and 2 with 3, so d ^ 1 turns a step around.
// drawRivers depends on this pairing.
constexpr int dx4[4] = {1, -1, 0, 0};
constexpr int dy4[4] = {0, 0, 1, -1};

// Breadth-first steps from every tile where `source` holds, over the others.
std::vector<int> stepsFrom(const World& w, bool (*source)(Kind))
{
    // Here -1 means not reached yet. All sources enter the queue at distance 0 before the search
    // starts, so each tile gets the distance to its nearest source, counted in steps along the
    // four sides.
    std::vector<int> dist(w.kind.size(), -1);
    std::vector<int> queue;
    queue.reserve(w.kind.size());
    for (std::size_t i = 0; i < w.kind.size(); ++i)
        if (source(w.kind[i])) {
            dist[i] = 0;
            queue.push_back(int(i));
        }
    // The vector serves as the queue, with head as its front. It grows while it is walked, so the
    // size is read afresh on each turn.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % w.width, y = i / w.width;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx4[d], ny = y + dy4[d];
            if (!w.inside(nx, ny) || dist[w.at(nx, ny)] >= 0)
                continue;
            // Setting the distance when the tile is queued, not when it is taken out, keeps a tile
            // from being queued twice. The queue runs in order of distance, so the first value is
            // the shortest.
            dist[w.at(nx, ny)] = dist[std::size_t(i)] + 1;
            queue.push_back(int(w.at(nx, ny)));
        }
    }
    // A map without any source tile keeps a large distance everywhere rather than -1.
    for (int& d : dist)
        if (d < 0)
            d = w.width + w.height;
    return dist;
}

// The coast: a mainland along the east, a large island in the south-west and an islet to the
// north-west, all frayed by noise. Shapes are in map fractions so both sizes look alike.
void shapeCoast(World& w, Rng& rng)
{
    // The broad and the fine noise draw from the same rng one after the other, so swapping the two
    // declarations would give a different coast.
    const double scale = w.width;
    const Noise coast(w.width, w.height, scale / 4, 6, rng);
    // Capes and coves: a finer grain that the broad shapes alone would leave too smooth.
    const Noise coves(w.width, w.height, scale / 20, 3, rng);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            const double u = (x + 0.5) / w.width, v = (y + 0.5) / w.height;
            // The three shapes are fields that are positive inside the land and fall below zero
            // outside it. For the mainland, zero lies at u = 0.63, and the sine moves that line by
            // up to 0.3 / 3 = 0.1 of the map's width to either side.
            const double mainland = (u - 0.63) * 3.0 + 0.3 * std::sin(v * 7.0);
            // Distance from the centre (0.27, 0.42) in units of the ellipse's radii, so island is
            // 1 at the centre, 0 on the ellipse and negative beyond. The islet works alike but
            // peaks at 0.8.
            const double iu = (u - 0.27) / 0.17, iv = (v - 0.42) / 0.24;
            const double island = 1 - std::sqrt(iu * iu + iv * iv);
            const double su = (u - 0.2) / 0.08, sv = (v - 0.83) / 0.07;
            const double islet = 0.8 * (1 - std::sqrt(su * su + sv * sv));
            // Taking the largest field merges the shapes, and the noise then shifts where the sum
            // crosses zero, which is the shoreline. Both edge terms that follow are subtracted,
            // since -= takes the whole right side, and (u < 0.5) counts as 0 or 1 so that the
            // southern one spares the eastern half.
            double f = std::max({mainland, island, islet}) + 0.6 * coast.at(x, y) + 0.3 * coves.at(x, y);
            // Open water along the west and south-west edges, so the island stands clear of them.
            f -= 1.5 * (1 - smoothstep(0.0, 0.06, u)) + 1.5 * (1 - smoothstep(0.0, 0.05, v)) * (u < 0.5);
            w.kind[w.at(x, y)] = f > 0 ? Land : Sea;
        }
}

// Land pieces too small to hold a settlement go back under the sea.
void drownIslets(World& w, int minimumArea)
{
    // label only marks tiles already visited; it does not tell pieces apart. It stays set after a
    // piece is drowned, and the members list is both the search queue and the record of what to
    // drown.
    std::vector<int> label(w.kind.size(), -1);
    std::vector<int> members;
    for (std::size_t start = 0; start < w.kind.size(); ++start) {
        if (w.kind[start] != Land || label[start] >= 0)
            continue;
        members.clear();
        members.push_back(int(start));
        label[start] = 1;
        for (std::size_t head = 0; head < members.size(); ++head) {
            const int x = members[head] % w.width, y = members[head] / w.width;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx4[d], ny = y + dy4[d];
                if (w.inside(nx, ny) && w.kind[w.at(nx, ny)] == Land && label[w.at(nx, ny)] < 0) {
                    label[w.at(nx, ny)] = 1;
                    members.push_back(int(w.at(nx, ny)));
                }
            }
        }
        // A piece of exactly the minimum size stays. On the 240 by 180 map the limit is 43200 /
        // 400 = 108 tiles. Tiles that touch only at a corner count as separate pieces.
        if (int(members.size()) < minimumArea)
            for (int i : members)
                w.kind[std::size_t(i)] = Sea;
    }
}

// Water shut in by land is no sea a ship can reach: it becomes lake, and no port is set on it.
void encloseInlandWater(World& w)
{
    // The flood starts from the sea tiles on the map's border and spreads through sea alone, so a
    // sea tile left unmarked has no way out along the four sides. The lake dug earlier is already
    // Lake and takes no part.
    std::vector<char> open(w.kind.size(), 0);
    std::vector<int> queue;
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            if ((x == 0 || y == 0 || x == w.width - 1 || y == w.height - 1) && w.kind[w.at(x, y)] == Sea) {
                open[w.at(x, y)] = 1;
                queue.push_back(int(w.at(x, y)));
            }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int x = queue[head] % w.width, y = queue[head] / w.width;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx4[d], ny = y + dy4[d];
            if (w.inside(nx, ny) && w.kind[w.at(nx, ny)] == Sea && !open[w.at(nx, ny)]) {
                open[w.at(nx, ny)] = 1;
                queue.push_back(int(w.at(nx, ny)));
            }
        }
    }
    for (std::size_t i = 0; i < w.kind.size(); ++i)
        if (w.kind[i] == Sea && !open[i])
            w.kind[i] = Lake;
}

// A lake in the mainland's interior, where the land is farthest from the sea.
void digLake(World& w)
{
    // No lake exists yet at this point, so this is the distance to the sea. stepsFrom takes a
    // plain function pointer, which is why the lambda captures nothing.
    const std::vector<int> inland = stepsFrom(w, [](Kind k) { return k != Land; });
    // The map's edge is no shore, but a lake cut by it would look like a bay of the next map.
    auto room = [&](std::size_t i) {
        // The room at a tile is its distance to the sea or to the nearest map edge, whichever is
        // smaller.
        const int x = int(i % std::size_t(w.width)), y = int(i / std::size_t(w.width));
        return std::min({inland[i], x, y, w.width - 1 - x, w.height - 1 - y});
    };
    std::size_t best = 0;
    for (std::size_t i = 0; i < inland.size(); ++i)
        if (room(i) > room(best))
            best = i;
    const int cx = int(best % std::size_t(w.width)), cy = int(best / std::size_t(w.width));
    // The half-width is at most 45% of the room, so even a diagonal point of the ellipse is no
    // more than about 0.64 of it in side steps, and the lake cannot break through to the sea or
    // the edge. On the small map the second limit is 240 / 28, about 8.6 tiles.
    const double rx = std::min(room(best) * 0.45, w.width / 28.0), ry = rx * 0.6;
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const double ex = (x - cx) / rx, ey = (y - cy) / ry;
            if (w.inside(x, y) && ex * ex + ey * ey <= 1)
                w.kind[w.at(x, y)] = Lake;
        }
}

// Settlement sites spread evenly over the land: farthest-point picks among tiles with dry land two
// tiles around them, so each city pixel is surrounded by its own region's colour.
std::vector<Point> pickCities(const World& w, int count, Rng& rng)
{
    // A distance of 3 or more means that all tiles within two side steps are land. The lake is dug
    // before this, so cities keep clear of its shore as well.
    const std::vector<int> inland = stepsFrom(w, [](Kind k) { return k != Land; });
    // One candidate is tried per block of this side: 3 tiles at width 240, 6 at 512 and 12 at
    // 1000. That keeps the candidate list, which is scanned once per city, short on large maps.
    const int step = std::max(2, w.width / 80);
    std::vector<Point> candidates;
    for (int y = 3; y < w.height - 3; y += step)
        for (int x = 3; x < w.width - 3; x += step) {
            // Shifts the candidate within its block so that sites do not line up in a grid, and
            // holds it at least three tiles from the far edges. The draws happen whether or not
            // the site is accepted.
            const int px = std::min(w.width - 4, x + rng.below(step));
            const int py = std::min(w.height - 4, y + rng.below(step));
            if (inland[w.at(px, py)] >= 3)
                candidates.push_back({px, py});
        }
    std::vector<Point> cities;
    // Without this check, below() would be asked to pick from zero candidates.
    if (candidates.empty())
        return cities;
    // Holds the squared distance from each candidate to the closest city so far, starting above
    // any distance on the map. Each new city can only lower it, so one pass per city is enough.
    std::vector<double> nearest(candidates.size(), 1e18);
    std::size_t pick = std::size_t(rng.below(int(candidates.size())));
    while (int(cities.size()) < count) {
        const Point c = candidates[pick];
        cities.push_back(c);
        std::size_t farthest = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const double ddx = candidates[i].x - c.x, ddy = candidates[i].y - c.y;
            nearest[i] = std::min(nearest[i], ddx * ddx + ddy * ddy);
            if (nearest[i] > nearest[farthest])
                farthest = i;
        }
        // 36 is six tiles squared, so no two cities stand closer than that. The caller must take
        // the number of cities from the result, as it can fall short of count.
        if (nearest[farthest] < 36)
            break; // the land is full; fewer regions rather than cities side by side
        pick = farthest;
    }
    return cities;
}

// Regions grow outwards from their cities in order of (slightly warped) distance, one tile at a
// time, so every region is one connected piece with wandering borders.
void growRegions(World& w, const std::vector<Point>& cities, Rng& rng)
{
    // The side of the square each region would fill if all were equal: 43200 tiles for 14 cities
    // gives about 55. The warp's grain and strength follow it, so borders look alike at each size.
    // The lower limit of 1 avoids dividing by zero when there are no cities.
    const double spacing = std::sqrt(double(w.width) * w.height / std::max<std::size_t>(1, cities.size()));
    const Noise warpX(w.width, w.height, spacing / 2, 3, rng), warpY(w.width, w.height, spacing / 2, 3, rng);
    const double amplitude = spacing * 0.45;
    // Every tile is looked at from up to four sides; its warped position is worked out once.
    std::vector<float> warpedX(w.kind.size()), warpedY(w.kind.size());
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            if (w.kind[w.at(x, y)] == Land) {
                warpedX[w.at(x, y)] = float(x + amplitude * warpX.at(x, y));
                warpedY[w.at(x, y)] = float(y + amplitude * warpY.at(x, y));
            }
    // The bucket number for giving tile (x, y) to region r: the distance from the tile's warped
    // position to that city, cut to whole tiles. The warp depends on the tile alone, so all
    // regions compete on the same bent map.
    auto key = [&](int x, int y, int r) {
        const double wx = warpedX[w.at(x, y)] - cities[std::size_t(r)].x;
        const double wy = warpedY[w.at(x, y)] - cities[std::size_t(r)].y;
        return int(std::sqrt(wx * wx + wy * wy));
    };
    struct Entry {
        int tile, region;
    };
    // Bucket b holds the claims at distance b, which replaces a sorted queue. Longer distances are
    // put in the last bucket.
    std::vector<std::vector<Entry>> buckets(std::size_t(2 * (w.width + w.height)));
    // All cities are queued before any of their neighbours, so each city tile is sure to go to its
    // own region.
    for (std::size_t r = 0; r < cities.size(); ++r)
        buckets[0].push_back({int(w.at(cities[r].x, cities[r].y)), int(r)});
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        // Handling an entry may append to this same bucket, so the size is read again each time
        // and the entry is copied out; a reference could dangle when the vector grows.
        for (std::size_t k = 0; k < buckets[b].size(); ++k) {
            const Entry e = buckets[b][k];
            // Several regions may have claimed the tile. The first claim taken out wins and the
            // rest are dropped here.
            if (w.region[std::size_t(e.tile)] >= 0)
                continue;
            w.region[std::size_t(e.tile)] = e.region;
            const int x = e.tile % w.width, y = e.tile / w.width;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx4[d], ny = y + dy4[d];
                if (!w.inside(nx, ny) || w.kind[w.at(nx, ny)] != Land || w.region[w.at(nx, ny)] >= 0)
                    continue;
                // The warp can make a tile farther along the path look nearer than the one it was
                // reached from. Its claim then goes into the current bucket, since earlier ones
                // are finished: a key of 7 found while working on bucket 10 lands in 10.
                const std::size_t nb = std::clamp<std::size_t>(std::size_t(key(nx, ny, e.region)), b,
                                                               buckets.size() - 1);
                buckets[nb].push_back({int(w.at(nx, ny)), e.region});
            }
        }
        // Swapping with an empty vector gives the memory back, which clear() would not do. It is
        // safe to drop because no claim is ever put into an earlier bucket.
        std::vector<Entry>().swap(buckets[b]);
    }
    // Land no city reached (an islet without a site) is not part of the campaign.
    for (std::size_t i = 0; i < w.kind.size(); ++i)
        if (w.kind[i] == Land && w.region[i] < 0)
            w.kind[i] = Sea;
}

// Each region's port: a sea tile beside its shore whose land neighbours all belong to it, so the
// editor gives the white pixel back to this region; of those, the one nearest the city. A region
// with no such tile (inland, or shore only on the lake) has no port.
void placePorts(World& w)
{
    // Squared distance from the city to the best port so far, with -1 for none found.
    std::vector<long> bestDistance(w.places.size(), -1);
    // Leaving out the border row and column keeps the three by three neighbourhood below inside
    // the map.
    for (int y = 1; y < w.height - 1; ++y)
        for (int x = 1; x < w.width - 1; ++x) {
            // Lake tiles fail the first test, so encloseInlandWater must have run before this. A
            // water distance of 1 means that land lies directly beside the tile.
            if (w.kind[w.at(x, y)] != Sea || w.waterDist[w.at(x, y)] != 1)
                continue;
            // Looks at all eight neighbours. single turns false as soon as two regions are seen,
            // own counts the land tiles and ownSides those that share a side. The centre is water
            // with region -1 and is passed over.
            int r = -1, own = 0, ownSides = 0;
            bool single = true;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int owner = w.region[w.at(x + i, y + j)];
                    if (owner < 0)
                        continue;
                    single = single && (r < 0 || r == owner);
                    r = owner;
                    ++own;
                    ownSides += i == 0 || j == 0;
                }
            // With a second region touching the tile even at a corner, the white pixel could be
            // read as either one's port, so such tiles are rejected.
            if (!single || own < 2 || ownSides == 0)
                continue;
            RegionPlace& place = w.places[std::size_t(r)];
            const long d = long(x - place.city.x) * (x - place.city.x) + long(y - place.city.y) * (y - place.city.y);
            // The strict comparison keeps the first of equally near tiles in scan order, lowest
            // row first.
            if (bestDistance[std::size_t(r)] < 0 || d < bestDistance[std::size_t(r)]) {
                bestDistance[std::size_t(r)] = d;
                place.port = {x, y};
            }
        }
}

// Region colours: distinct, clear of black, white and the sea blues, and far enough apart to be
// told apart by eye on the small map.
std::vector<Rgb> regionColours(int count, Rng& rng)
{
    std::vector<Rgb> colours;
    std::set<Rgb> used;
    // The sum of the three channel differences that two colours must have. With up to 20 regions
    // there is room for 90; for 199 it has to shrink to 12 so that enough colours fit.
    const int minimumGap = count <= 20 ? 90 : 12;
    for (int attempt = 0; int(colours.size()) < count; ++attempt) {
        // Each channel lies between 20 and 235, which by itself rules out pure black and white,
        // the colours of the city and port pixels. The braces fix the order of the three draws.
        const Rgb c{20 + rng.below(216), 20 + rng.below(216), 20 + rng.below(216)};
        // Matches the red and green of seaBlue and lakeBlue whatever the blue is. These numbers
        // are written out here, so a change to those constants must be repeated in this function.
        const bool seaLike = c.r == 41 && (c.g == 140 || c.g == 141);
        // Never close to the sea blues either, or a region would read as water.
        // Nor so dark that the black city pixel vanishes in it.
        bool apart = std::abs(c.r - 41) + std::abs(c.g - 140) + std::abs(c.b - 235) >= 2 * minimumGap &&
                     c.r + c.g + c.b >= 200;
        for (const Rgb& o : colours)
            apart = apart && std::abs(o.r - c.r) + std::abs(o.g - c.g) + std::abs(o.b - c.b) >= minimumGap;
        // After 100000 attempts the spacing and brightness demands are given up so that the loop
        // can end. The clash with the sea blues and exact repeats are refused even then, because a
        // region is recognised by its colour.
        if (seaLike || used.count(c) || (!apart && attempt < 100000))
            continue;
        used.insert(c);
        colours.push_back(c);
    }
    return colours;
}

void shapeHeights(World& w, Rng& rng)
{
    // Reads landDist and waterDist, so it must run after the last change to the coastline.
    const double scale = w.width;
    const Noise ridges(w.width, w.height, scale / 6, 5, rng);
    w.elevation.assign(w.kind.size(), 0);
    // The number of tiles from the shore over which land climbs to its full height: 240 / 25 = 9.6
    // on the small map, and never under 4.
    const double rise = std::max(4.0, scale / 25);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            const std::size_t i = w.at(x, y);
            if (w.kind[i] == Land) {
                // The noise rarely strays far from 0; stretched, it gives both rolling country and peaks.
                const double m = std::clamp(2.2 * ridges.at(x, y), -1.0, 1.0);
                // Holds the hills down near the coast, so that mountains do not rise straight from
                // the beach.
                const double inland = smoothstep(0, rise, w.landDist[i]);
                // Far inland, neutral noise (m = 0) gives 0.05 + 0.12 + 0.2 = 0.37 and the lowest
                // noise 0.17. The last term adds peaks only where m passes 0.3; at m = 1 the sum
                // is 1.02, hence the clamp.
                w.elevation[i] = clamp01(0.05 + 0.12 * inland + 0.2 * inland * (m + 1) +
                                         0.45 * inland * smoothstep(0.3, 0.9, m));
            } else if (w.kind[i] == Sea) {
                // The sea floor sinks to -1 over one and a half times the land's rise, about 14
                // tiles on the small map.
                w.elevation[i] = -smoothstep(0, rise * 1.5, w.waterDist[i]);
            } else {
                w.elevation[i] = -0.2;
            }
        }
}

// Rivers run from high ground to the water along the cheapest way through a noisy cost field:
// they bend around the dear ground the way valleys do, and a river meeting another joins it.
void drawRivers(World& w, int count, Rng& rng)
{
    const Noise ground(w.width, w.height, std::max(8, w.width / 30), 3, rng);
    // Each land tile costs 1 to 9 to cross: neutral noise gives 1 + int(8 * 0.5) = 5. The search
    // below needs costs above zero so that entries always go into a later bucket.
    std::vector<std::uint8_t> cost(w.kind.size(), 1);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            cost[w.at(x, y)] = std::uint8_t(1 + int(8 * clamp01(0.5 + 1.5 * ground.at(x, y))));
    // Cheapest distance to water, found with a bucket per total cost; `down` is the way to go.
    std::vector<int> best(w.kind.size(), -1);
    // For each land tile the direction of the next step towards water, as an index into dx4 and
    // dy4; -1 on water and on tiles that no path reached.
    std::vector<std::int8_t> down(w.kind.size(), -1);
    // Sized by the highest tile cost, 9, times the map's width plus height. If the cost range
    // grows, this factor has to grow too, because paths that cost more than the last bucket are
    // not recorded.
    std::vector<std::vector<int>> buckets(std::size_t(9 * (w.width + w.height) + 16));
    // Sea and lakes are all starting points with cost 0, so a river may end in either.
    for (std::size_t i = 0; i < w.kind.size(); ++i)
        if (w.kind[i] != Land) {
            best[i] = 0;
            buckets[0].push_back(int(i));
        }
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        for (std::size_t k = 0; k < buckets[b].size(); ++k) {
            const int i = buckets[b][k];
            // A tile is queued again each time a cheaper way is found. Entries whose bucket no
            // longer matches the best cost are out of date and are skipped.
            if (best[std::size_t(i)] != int(b))
                continue;
            const int x = i % w.width, y = i / w.width;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx4[d], ny = y + dy4[d];
                if (!w.inside(nx, ny) || w.kind[w.at(nx, ny)] != Land)
                    continue;
                const std::size_t n = w.at(nx, ny);
                // The price is that of the tile being entered, so the total for a tile includes
                // its own cost but not that of the water it ends in.
                const int through = int(b) + cost[n];
                if ((best[n] < 0 || through < best[n]) && std::size_t(through) < buckets.size()) {
                    best[n] = through;
                    down[n] = std::int8_t(d ^ 1); // the opposite way leads back to the water
                    buckets[std::size_t(through)].push_back(int(n));
                }
            }
        }
        std::vector<int>().swap(buckets[b]);
    }

    std::vector<Point> sources;
    // Marks tiles that already carry a river, both to stop a later river where it joins and to
    // keep new sources off existing courses.
    std::vector<char> wet(w.kind.size(), 0);
    // The least distance of a source from water, which also bounds the river's length from below
    // unless it joins another: 9 tiles on the small map, 40 on the large.
    const int minimumLength = std::max(8, w.width / 25);
    const int margin = w.width / 10;
    // The attempts are limited, so a map with little high ground gets fewer rivers rather than an
    // endless search.
    for (int attempt = 0; attempt < count * 200 && int(sources.size()) < count; ++attempt) {
        const int x = rng.below(w.width), y = rng.below(w.height);
        const std::size_t i = w.at(x, y);
        if (w.kind[i] != Land || w.landDist[i] < minimumLength || w.elevation[i] < 0.35 || wet[i])
            continue;
        // Far from the map's edge, which is no shore: a river from there would hardly show.
        if (x < margin || y < margin || x >= w.width - margin || y >= w.height - margin)
            continue;
        bool apart = true;
        // Sources must be more than a sixth of the map's width apart in side steps, which is 40
        // tiles on the small map.
        for (const Point& s : sources)
            apart = apart && std::abs(s.x - x) + std::abs(s.y - y) > w.width / 6;
        if (!apart)
            continue;
        sources.push_back({x, y});
        std::vector<Point> river;
        Point at{x, y};
        // Follows the cheapest way tile by tile. It cannot run in circles, because each step leads
        // to a tile with a lower total cost, and it stops before the first water tile.
        while (w.kind[w.at(at.x, at.y)] == Land && down[w.at(at.x, at.y)] >= 0) {
            const std::size_t here = w.at(at.x, at.y);
            // The tile is added before the check for an existing river, so a tributary shares its
            // last tile with the river it meets and no gap shows in the picture.
            river.push_back(at);
            if (wet[here])
                break;
            wet[here] = 1;
            const int d = down[here];
            at = {at.x + dx4[d], at.y + dy4[d]};
        }
        w.rivers.push_back(std::move(river));
    }
}

World makeWorld(ModSize size)
{
    // The stages depend on each other's order. Small islands go before cities are sited, the lake
    // is dug before so that no city lands in it, and growRegions may still sink land, so inland
    // water and the distances are settled after it. Ports need the distances and colours' places,
    // heights need the distances, and rivers need the heights.
    World w;
    const bool large = size == ModSize::Large, real = size == ModSize::RealSize;
    w.width = large ? 1000 : real ? 512 : 240;
    w.height = large ? 1000 : real ? 384 : 180;
    // An upper limit, not a promise: pickCities may return fewer, and everything after it counts
    // the cities it got.
    const int regions = large || real ? 199 : 14;
    Rng rng{large ? 0x5EA5C0A57ull : real ? 0x4EA15125ull : 0xC0A57u};
    w.kind.assign(std::size_t(w.width) * std::size_t(w.height), Sea);
    w.region.assign(w.kind.size(), -1);
    shapeCoast(w, rng);
    // The limit scales with the map's area, so an island of the same relative size survives on
    // each of the three maps.
    drownIslets(w, w.width * w.height / 400);
    digLake(w);
    const std::vector<Point> cities = pickCities(w, regions, rng);
    growRegions(w, cities, rng);
    encloseInlandWater(w);
    w.landDist = stepsFrom(w, [](Kind k) { return k != Land; });
    w.waterDist = stepsFrom(w, [](Kind k) { return k == Land; });
    const std::vector<Rgb> colours = regionColours(int(cities.size()), rng);
    for (std::size_t r = 0; r < cities.size(); ++r)
        w.places.push_back({cities[r], {-1, -1}, colours[r]});
    placePorts(w);
    shapeHeights(w, rng);
    drawRivers(w, large ? 30 : real ? 14 : 4, rng);
    return w;
}

// ---------------------------------------------------------------------------------------------
// Pictures: 24-bit uncompressed Targa, bottom row first, as the game's own map files.

struct Picture {
    int width, height;
    // Three bytes per pixel, blue first. A new picture is all zero, meaning black, and
    // featuresPicture relies on that for its empty background.
    Bytes bgr;

    Picture(int w, int h) : width(w), height(h), bgr(std::size_t(w) * std::size_t(h) * 3, 0) {}
    // The position is not checked, and channels are cut to eight bits, so callers must stay inside
    // the picture and within 0 to 255.
    void set(int x, int y, Rgb c)
    {
        std::uint8_t* p = &bgr[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        p[0] = std::uint8_t(c.b);
        p[1] = std::uint8_t(c.g);
        p[2] = std::uint8_t(c.r);
    }
};

Bytes tga(const Picture& picture)
{
    // The 18-byte Targa header. The bytes left at zero matter too: no identifier, no palette, and
    // a last byte that puts the origin at the bottom left, which fits pictures stored bottom row
    // first.
    Bytes out(18, 0);
    // Type 2 is uncompressed true colour, so the pixel bytes can follow the header as they are.
    out[2] = 2;
    // Sizes are stored low byte first in two bytes: a width of 2001, or 0x7D1, becomes D1 07.
    out[12] = std::uint8_t(picture.width & 0xFF);
    out[13] = std::uint8_t(picture.width >> 8);
    out[14] = std::uint8_t(picture.height & 0xFF);
    out[15] = std::uint8_t(picture.height >> 8);
    out[16] = 24;
    out.insert(out.end(), picture.bgr.begin(), picture.bgr.end());
    return out;
}

// The sea and lake colours differ slightly so that the two can be told apart in the region
// picture. regionColours keeps region colours away from both.
constexpr Rgb seaBlue{41, 140, 233};
constexpr Rgb lakeBlue{41, 141, 237};

Picture regionsPicture(const World& w)
{
    Picture p(w.width, w.height);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            const std::size_t i = w.at(x, y);
            p.set(x, y, w.kind[i] == Sea ? seaBlue : w.kind[i] == Lake ? lakeBlue
                                                                        : w.places[std::size_t(w.region[i])].colour);
        }
    // Cities and ports are painted last, as single pixels over the finished fill. placePorts and
    // pickCities make sure that their surroundings still show which region they belong to.
    for (const RegionPlace& place : w.places) {
        p.set(place.city.x, place.city.y, {0, 0, 0});
        if (place.port.x >= 0)
            p.set(place.port.x, place.port.y, {255, 255, 255});
    }
    return p;
}

Picture featuresPicture(const World& w)
{
    Picture p(w.width, w.height);
    for (const std::vector<Point>& river : w.rivers) {
        if (river.empty())
            continue;
        for (const Point& at : river)
            p.set(at.x, at.y, {0, 0, 255});
        // The first point is the spring, since drawRivers records a course downstream. It is
        // painted after the blue line, which would otherwise cover it.
        p.set(river.front().x, river.front().y, {255, 255, 255});
    }
    return p;
}

// The vertex layers have a point on every tile corner and centre: (2w+1) × (2h+1). Point (X, Y)
// takes the colour of tile (X/2, Y/2), worked out once per tile rather than four times.
template <typename Paint>
Picture vertexPicture(const World& w, Paint paint)
{
    // paint is called once for each tile, row by row from the bottom, before any vertex is filled
    // in.
    std::vector<Rgb> tiles(w.kind.size());
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            tiles[w.at(x, y)] = paint(x, y);
    // A 240 by 180 map gives a picture of 481 by 361. In the last column x / 2 equals the map's
    // width, one past the last tile, so the lookup below is held to width - 1, and likewise for
    // the top row.
    Picture p(2 * w.width + 1, 2 * w.height + 1);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.set(x, y, tiles[w.at(std::min(x / 2, w.width - 1), std::min(y / 2, w.height - 1))]);
    return p;
}

double elevationAt(const World& w, int vx, int vy)
{
    // Tile x has its centre at vertex 2x + 1, so vertex 5 maps to exactly 2.0 and vertex 4 to 1.5,
    // halfway between tiles 1 and 2. The clamp gives the outermost vertices the height of the
    // border tile.
    const double u = std::clamp(vx / 2.0 - 0.5, 0.0, w.width - 1.0);
    const double v = std::clamp(vy / 2.0 - 0.5, 0.0, w.height - 1.0);
    // The lower corner stops one short of the last tile so that its neighbour exists; on the far
    // edge the fraction is then 1 and the last tile counts in full. The map must be at least two
    // tiles each way.
    const int x0 = std::min(int(u), w.width - 2), y0 = std::min(int(v), w.height - 2);
    const double tx = u - x0, ty = v - y0;
    const double a = w.elevation[w.at(x0, y0)] * (1 - tx) + w.elevation[w.at(x0 + 1, y0)] * tx;
    const double b = w.elevation[w.at(x0, y0 + 1)] * (1 - tx) + w.elevation[w.at(x0 + 1, y0 + 1)] * tx;
    return a + (b - a) * ty;
}

// Heights are interpolated between tile centres, so the relief stays smooth at vertex resolution.
Picture heightsPicture(const World& w)
{
    Picture p(2 * w.width + 1, 2 * w.height + 1);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double e = elevationAt(w, x, y);
            // Land runs from 70 to 255 and sea floor from 10 to just under 60, so a step separates
            // the two at zero. A height of 0.37 gives 70 + 68 = 138, and a lake at -0.2 gives 50.
            const int grey = e >= 0 ? 70 + int(185 * e) : 60 + int(50 * e);
            p.set(x, y, {grey, grey, grey});
        }
    return p;
}

// Indexed by the Climate enum below, so the colours and the enumerators must stay in the same
// order.
constexpr Rgb climateColours[10] = {
    {57, 181, 74}, {141, 198, 63}, {236, 0, 140}, {146, 39, 143}, {102, 45, 145},
    {0, 114, 188}, {237, 28, 36}, {247, 148, 29}, {242, 101, 34}, {0, 166, 81},
};
enum Climate { Alpine, Montane, Mediterranean, RockyDesert, SandyDesert, SemiArid, Steppe, Conifers, Deciduous, Tropical };

Picture climatesPicture(const World& w, Rng& rng)
{
    const Noise drift(w.width, w.height, w.width / 6.0, 4, rng);
    return vertexPicture(w, [&](int x, int y) {
        const double e = w.elevation[w.at(x, y)];
        const double wobble = drift.at(x, y);
        // y counts from the bottom, so larger values are farther north. The noise bends the
        // climate bands so that they do not run as straight lines across the map.
        const double latitude = double(y) / w.height + 0.2 * wobble;
        const double east = double(x) / w.width - 0.1 * wobble;
        Climate c = latitude > 0.68 ? Conifers : latitude > 0.42 ? Deciduous : latitude > 0.2 ? Mediterranean : SemiArid;
        // The eastern edge swaps two of the bands for drier ones, while the other two keep their
        // climate there.
        if (c == SemiArid && east > 0.8)
            c = SandyDesert;
        else if (c == Deciduous && east > 0.85)
            c = Steppe;
        // Height is tested last and overrides the band: a tile at latitude 0.5 and east 0.9 is
        // first Deciduous, then Steppe, and ends as Montane if its elevation is 0.6.
        if (e > 0.75)
            c = Alpine;
        else if (e > 0.55)
            c = Montane;
        return climateColours[c];
    });
}

Picture groundPicture(const World& w, Rng& rng)
{
    const Noise woods(w.width, w.height, w.width / 12.0, 4, rng);
    const Noise soil(w.width, w.height, w.width / 8.0, 3, rng);
    // Widths in tiles of the two nearer water zones, measured from the shore: 3 and 12 on the
    // small map, 12 and 50 on the large.
    const int shelf = std::max(2, w.width / 80), deep = std::max(8, w.width / 20);
    return vertexPicture(w, [&](int x, int y) {
        // The first matching rule wins, so the order matters: water first, then the high grounds
        // from the top down, and vegetation and soil only for what is left.
        const std::size_t i = w.at(x, y);
        if (w.kind[i] == Lake)
            return Rgb{196, 0, 0};
        if (w.kind[i] == Sea)
            return w.waterDist[i] <= shelf ? Rgb{196, 0, 0} : w.waterDist[i] <= deep ? Rgb{128, 0, 0} : Rgb{64, 0, 0};
        const double e = w.elevation[i];
        if (e > 0.93)
            return Rgb{64, 64, 64};
        if (e > 0.72)
            return Rgb{196, 128, 128};
        if (e > 0.56)
            return Rgb{98, 65, 65};
        // Beaches lie on low tiles next to water. Reading the wood noise with x and y swapped
        // gives a pattern unlike the woods themselves without building another noise field.
        if (w.landDist[i] <= 1 && e < 0.15 && woods.at(y, x) > 0.1)
            return Rgb{255, 255, 255};
        if (e > 0.42)
            return Rgb{128, 128, 64};
        // One noise value decides three covers: high values give the two kinds of wood, with the
        // denser range inside the lighter one, and very low values on low ground give the third.
        const double f = woods.at(x, y);
        if (f > 0.3)
            return Rgb{0, 64, 0};
        if (f > 0.12)
            return Rgb{0, 128, 0};
        if (f < -0.4 && e < 0.3)
            return Rgb{0, 255, 128};
        const double s = soil.at(x, y);
        return s > 0.15 ? Rgb{101, 124, 0} : s > -0.15 ? Rgb{96, 160, 64} : Rgb{0, 128, 128};
    });
}

// ---------------------------------------------------------------------------------------------
// Strings files: UTF-16LE texts behind a four-word header.

void putWord(Bytes& out, unsigned word)
{
    // Low byte first. Anything above 16 bits is dropped, so counts and text lengths must stay
    // below 65536.
    out.push_back(std::uint8_t(word & 0xFF));
    out.push_back(std::uint8_t((word >> 8) & 0xFF));
}

void putText(Bytes& out, std::string_view utf8)
{
    // The length written ahead of the text counts UTF-16 units, not bytes or letters, so the text
    // is converted in full before anything is written.
    std::vector<unsigned> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For ö,
        // bytes C3 B6, one byte follows: C3 & 1F = 3, and (3 << 6) | 36 = F6. The text is expected
        // to be valid UTF-8; the check on the length only prevents reading past its end.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        unsigned code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra && i + std::size_t(k) < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3Fu);
        i += std::size_t(extra) + 1;
        // Code points beyond 16 bits take two units: 1F600 leaves F600 after the subtraction,
        // which splits into D83D and DE00. Such a character counts twice in the length.
        if (code >= 0x10000) {
            units.push_back(0xD800 + ((code - 0x10000) >> 10));
            units.push_back(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units.push_back(code);
        }
    }
    putWord(out, unsigned(units.size()));
    for (unsigned u : units)
        putWord(out, u);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The editor's own writer ends the region names with one more zero word; `trailer` does the same.
Bytes stringsFile(const Entries& entries, bool trailer = false)
{
    Bytes out;
    // The third word must equal the number of pairs that follow. Each pair is a key and a value,
    // both led by their own length and without a terminator, and pairs keep the order in which
    // they were added.
    putWord(out, 2);
    putWord(out, 2048);
    putWord(out, unsigned(entries.size()));
    putWord(out, 0);
    for (const auto& [key, value] : entries) {
        putText(out, key);
        putText(out, value);
    }
    if (trailer)
        putWord(out, 0);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Text files: UTF-8 without byte-order mark, CRLF line ends, as the game ships them.

class Text {
public:
    // Copies the text at once, so a view of a temporary string is fine, and returns the object so
    // that calls can be chained. Called with nothing, it writes a blank line.
    Text& line(std::string_view s = {})
    {
        text_ += s;
        text_ += "\r\n";
        return *this;
    }
    Text& banner(std::string_view title)
    {
        const std::string rule(100, ';');
        return line(rule).line(";").line(std::string("; ") + std::string(title)).line(";").line(rule).line();
    }
    Bytes bytes() const { return Bytes(text_.begin(), text_.end()); }

private:
    std::string text_;
};

std::string cat(std::initializer_list<std::string_view> parts)
{
    // The views are used only during the call, so parts may come straight from num(), whose
    // temporary strings live until the end of the calling expression.
    std::string s;
    for (std::string_view p : parts)
        s += p;
    return s;
}

std::string num(long v) { return std::to_string(v); }

// ---------------------------------------------------------------------------------------------
// The people and places of the campaign.

struct ReligionInfo {
    const char* key;
    const char* display;
};
// A faith's position here is its number elsewhere: factions refer to it, RegionInfo::shares is
// indexed by it, and descr_religions.txt lists the faiths in this order.
constexpr ReligionInfo religions[] = {
    {"lanternfaith", "Faith of the Lantern"},
    {"oak_circle", "Circle of the Oaks"},
    {"tidewatch", "Tidewatchers"},
    {"ashen_path", "The Ashen Path"},
};
constexpr int religionCount = int(std::size(religions));

struct FactionInfo {
    const char* key;
    const char* display;
    const char* culture;
    int religion;
    Rgb primary, secondary;
    int playability; // 1 playable, 2 unlockable, 3 nonplayable
    const char* dynasty;
    const char* aiEconomy;
    const char* aiMilitary;
};
// The position is the faction's number, used for owners, capitals and icon indices. The free holds
// must stay last, because rebelsIndex is worked out as the final entry and the crowns are taken to
// be all those before it. Their AI fields are empty since descrStrat writes a fixed line for them.
constexpr FactionInfo factions[] = {
    {"kestrel_league", "Kestrel League", "fjordlander", 0, {176, 32, 38}, {236, 214, 120}, 1, "Varrow", "balanced", "smith"},
    {"duncaran", "Realm of Duncara", "marchfolk", 1, {38, 96, 52}, {222, 222, 210}, 1, "Ostrenn", "trader", "fortified"},
    {"ollvane", "Ollvane Isles", "fjordlander", 2, {34, 62, 150}, {240, 240, 240}, 2, "Tamsk", "sailor", "balanced"},
    {"serathine", "Serathine Throne", "sunreach", 3, {120, 40, 130}, {230, 170, 40}, 3, "Quellar", "religious", "napoleon"},
    {"brannock", "Brannock Clans", "marchfolk", 1, {160, 110, 40}, {40, 30, 20}, 3, "Hurle", "balanced", "mao"},
    {"slave", "Free Holds", "marchfolk", 0, {110, 110, 110}, {40, 40, 40}, 3, "", "", ""},
};
constexpr int factionCount = int(std::size(factions));
constexpr int rebelsIndex = factionCount - 1;

struct RebelInfo {
    const char* key;
    const char* category;
    const char* display;
};
// makeCampaign gives regions entry 0 or 2, the two peasant revolts, by number. If this list is
// reordered, that choice has to follow.
constexpr RebelInfo rebels[] = {
    {"hill_risers", "peasant_revolt", "Hill Risers"},
    {"fen_brigands", "brigands", "Fen Brigands"},
    {"lowland_uprising", "peasant_revolt", "Lowland Uprising"},
};

struct BuildingInfo {
    const char* chain;
    std::vector<const char*> levels;
    const char* minimum; // smallest settlement that can raise the first level
};
// makeCampaign takes the level names of the first two chains by position, and names the quay and
// shrine levels in plain text. Renaming or moving entries here must be matched there.
const BuildingInfo buildings[] = {
    {"ramparts", {"stockade", "timber_wall", "stone_wall", "great_wall"}, "village"},
    {"granary", {"grain_pit", "storehouse", "great_granary"}, "village"},
    {"quay", {"jetty", "harbour", "drydock"}, "town"},
    {"shrine_hall", {"wayshrine", "chapel_house", "high_temple"}, "village"},
    {"muster", {"muster_field", "drill_yard", "war_hall"}, "town"},
};

constexpr const char* units[] = {"Fell Spearmen", "Marsh Archers", "Tide Skirmishers", "Ridge Riders",
                                 "Lantern Wardens", "Shieldwall Levy"};
constexpr const char* resourceNames[] = {"iron", "timber", "wool", "salt", "amber", "furs", "grain", "silver"};
// Indexed by RegionInfo::level, from smallest to largest; exportBuildings also reads it to find
// the settlement each building level needs.
constexpr const char* levels[] = {"village", "town", "large_town", "city", "large_city", "huge_city"};
constexpr const char* traitNames[] = {"Stormborn", "Patient",   "Lettered",  "Pious",    "Frugal",    "Brave",
                                      "Cautious",  "Harsh",     "Generous",  "Tireless", "Shrewd",    "Stubborn",
                                      "Seafarer",  "Horseman",  "Lawgiver",  "Builder",  "Drinker",   "Gambler",
                                      "Scholar",   "Merciful",  "Vengeful",  "Lucky",    "Sickly",    "Hunter"};
constexpr const char* ancillaryNames[] = {"old_sword",  "scribe",   "hound",     "chaplain",  "map_maker",
                                          "herbalist",  "bard",     "falconer",  "armourer",  "steward",
                                          "astrologer", "standard", "war_horse", "signet",    "reliquary"};
constexpr const char* agentTypes[] = {"diplomat", "spy", "merchant", "priest", "assassin"};
constexpr const char* regionWords[] = {"March", "Vale", "Reach", "Downs", "Fells", "Shore", "Heath", "Moor"};

// Invented place and person names, built from syllables so the large map has enough of them.
class NameMaker {
public:
    // Holds a reference to the campaign's own generator, which must outlive this object. Names and
    // all other choices share one stream, so one extra name changes everything drawn after it.
    explicit NameMaker(Rng& rng) : rng_(rng) {}

    enum Sort { Place, Man, Woman };

    // A short first syllable, sometimes a second, and an ending that sounds like a place or a person.
    std::string next(Sort sort)
    {
        static constexpr const char* onsets[] = {"b", "br", "c", "d", "dr", "f", "g", "h", "k", "l", "m",
                                                 "n", "p", "r", "s", "t", "th", "v", "w", "y"};
        static constexpr const char* vowels[] = {"a", "e", "i", "o", "u", "a", "e", "o", "ae", "y"};
        // Repeated entries serve as weights: three of the twelve are empty, so a quarter of the
        // syllables end on their vowel.
        static constexpr const char* codas[] = {"", "", "", "n", "r", "l", "s", "m", "rn", "sk", "nd", "st"};
        static constexpr const char* placeEnds[] = {"mere", "wick", "holt", "dale", "by", "ford", "hem",
                                                    "stead", "wen", "garth", "moor", "rin", "ost", "vel"};
        static constexpr const char* manEnds[] = {"an", "en", "ric", "wyn", "ald", "ulf", "mund", "ar"};
        static constexpr const char* womanEnds[] = {"ith", "ia", "eth", "is", "wen", "ild", "une"};
        auto pick = [&](const auto& list) { return std::string(list[rng_.below(int(std::size(list)))]); };
        // Tries again until the name is new, so it relies on there being far more combinations
        // than names asked for.
        for (;;) {
            std::string s = pick(onsets) + pick(vowels) + pick(codas);
            if (sort == Place && rng_.below(3) == 0)
                s += pick(onsets) + pick(vowels);
            s += sort == Place ? pick(placeEnds) : sort == Man ? pick(manEnds) : pick(womanEnds);
            // Works because each onset begins with a lower-case ASCII letter.
            s[0] = char(s[0] - 'a' + 'A');
            // One set serves all sorts of names, so no two places or persons share one, nor does a
            // person share a settlement's name.
            if (used_.insert(s).second)
                return s;
        }
    }

private:
    Rng& rng_;
    std::set<std::string> used_;
};

struct RegionInfo {
    std::string key, display, settlement, settlementDisplay;
    int owner = 0;
    int founder = 0; // the crown nearest to it, whose settlement it was before the free holds took some
    int rebel = 0;
    int level = 0;
    int population = 0;
    int triumph = 0, farming = 0;
    // Percentages in the order of the religions table; makeCampaign makes them add up to 100.
    std::array<int, religionCount> shares{};
    std::vector<std::string> buildings; // "chain level"
    std::vector<std::pair<std::string, Point>> resources;
};

struct CharacterInfo {
    std::string name;
    const char* type;
    const char* rank; // "leader", "heir" or empty
    int age;
    Point at;
    std::vector<const char*> army;
    std::string traits;
    std::string ancillaries;
};

struct Campaign {
    World world;
    // Runs parallel to world.places: entry r describes the region whose city, port and colour are
    // in places[r].
    std::vector<RegionInfo> regions;
    std::vector<std::vector<CharacterInfo>> characters; // per faction
    std::vector<std::array<std::string, 3>> families;   // leader, spouse, heir per faction
};

// Settlement names get an accented letter now and then, so the strings files carry more than ASCII.
std::string accented(std::string name)
{
    // The search starts at the second letter, so a first letter is never changed. The replacement
    // is one letter but two bytes in UTF-8; a name without an o comes back as it was.
    const std::size_t o = name.find('o', 1);
    if (o != std::string::npos)
        name.replace(o, 1, "\xC3\xB6");
    return name;
}

// The nearest free land tile of the region at least `from` tiles out from its city: armies stand
// at the gates, resources a little farther out.
Point besideCity(const World& w, int r, std::vector<Point>& used, int from = 1)
{
    const Point c = w.places[std::size_t(r)].city;
    // Goes outwards ring by ring, and the test below passes only tiles on the ring itself, since
    // those inside were tried in earlier rounds.
    for (int radius = from; radius < 40; ++radius)
        for (int j = -radius; j <= radius; ++j)
            for (int i = -radius; i <= radius; ++i) {
                const int x = c.x + i, y = c.y + j;
                if (std::max(std::abs(i), std::abs(j)) != radius || !w.inside(x, y) || w.region[w.at(x, y)] != r)
                    continue;
                bool free = true;
                for (const Point& u : used)
                    free = free && (u.x != x || u.y != y);
                if (free) {
                    // Taken tiles are recorded here, so the next marker asked for at the same city
                    // gets another tile. Comparing the region is enough to rule out water, which
                    // has region -1.
                    used.push_back({x, y});
                    return {x, y};
                }
            }
    // With no free tile found, the city's own tile is returned and not recorded, so several
    // markers may end up on it.
    return c;
}

// Resources lie a few tiles out in the region's country, never side by side with another marker.
Point resourceSpot(const World& w, int r, std::vector<Point>& used, Rng& rng)
{
    const Point c = w.places[std::size_t(r)].city;
    for (int attempt = 0; attempt < 400; ++attempt) {
        // Draws from 8 tiles west to 8 tiles east of the city, and the same north and south; the
        // check below then discards what lies within two tiles of it.
        const int x = c.x - 8 + rng.below(17), y = c.y - 8 + rng.below(17);
        if (std::max(std::abs(x - c.x), std::abs(y - c.y)) < 3 || !w.inside(x, y) || w.region[w.at(x, y)] != r)
            continue;
        bool clear = true;
        // A spot is clear only if it is at least two tiles from each used one along one axis,
        // which rules out diagonal neighbours too.
        for (const Point& u : used)
            clear = clear && (std::abs(u.x - x) > 1 || std::abs(u.y - y) > 1);
        if (clear) {
            used.push_back({x, y});
            return {x, y};
        }
    }
    // In small or crowded regions the random tries can all fail. The ring search then starts three
    // tiles out and avoids only occupied tiles, no longer their neighbours.
    return besideCity(w, r, used, 3);
}

// Between four and twelve of the names, each once, as a traits line ("Brave 2 , Frugal 1") or a
// retinue ("scribe, hound").
template <std::size_t N>
std::string someOf(const char* const (&pool)[N], Rng& rng, bool withLevels)
{
    std::string line;
    // 4 plus 0 to 8, held to the size of the list so that the walk below cannot come round to a
    // name twice.
    const int count = std::min(int(N), 4 + rng.below(9));
    const int first = rng.below(int(N));
    for (int k = 0; k < count; ++k) {
        if (!line.empty())
            line += withLevels ? " , " : ", ";
        // Takes neighbours from a random start and wraps at the end: from 13 in a list of 15, four
        // names are entries 13, 14, 0 and 1.
        line += pool[(first + k) % int(N)];
        if (withLevels)
            line += " " + num(1 + rng.below(3));
    }
    return line;
}

Campaign makeCampaign(ModSize size)
{
    const bool real = size == ModSize::RealSize;
    Campaign cam;
    cam.world = makeWorld(size);
    const World& w = cam.world;
    // A generator apart from the one in makeWorld, so a change to the people or towns leaves the
    // map as it was.
    Rng rng{size == ModSize::Large ? 0xA11CE5ull : size == ModSize::RealSize ? 0x5EA1ull : 0xB0A7ull};
    NameMaker names(rng);
    const int count = int(w.places.size());

    // Capitals far apart for the five crowned factions; the free holds get the leftovers farthest
    // from every crown, and each other region goes to the nearest capital.
    std::vector<int> capitals{0};
    // Squared distance is enough, as results are only compared with each other, and whole numbers
    // keep those comparisons exact.
    auto dist2 = [&](int a, int b) {
        const Point p = w.places[std::size_t(a)].city, q = w.places[std::size_t(b)].city;
        return long(p.x - q.x) * (p.x - q.x) + long(p.y - q.y) * (p.y - q.y);
    };
    // Starts from region 0 and keeps adding the region whose nearest capital is farthest away. The
    // position in capitals is the number of the crown that rules from there. With fewer regions
    // than crowns, the later crowns get none.
    while (int(capitals.size()) < std::min(rebelsIndex, count)) {
        int farthest = 0;
        long farthestDistance = -1;
        for (int r = 0; r < count; ++r) {
            long d = 1L << 60;
            for (int c : capitals)
                d = std::min(d, dist2(r, c));
            if (d > farthestDistance) {
                farthestDistance = d;
                farthest = r;
            }
        }
        capitals.push_back(farthest);
    }
    cam.regions.resize(std::size_t(count));
    // Distances are stored negated, so the ascending sort puts the most remote region first, and
    // ties fall back on the region number. Capitals are left out and so can never become free
    // holds.
    std::vector<std::pair<long, int>> remoteness;
    for (int r = 0; r < count; ++r) {
        int owner = 0;
        for (int c = 1; c < int(capitals.size()); ++c)
            if (dist2(r, capitals[std::size_t(c)]) < dist2(r, capitals[std::size_t(owner)]))
                owner = c;
        cam.regions[std::size_t(r)].owner = owner;
        cam.regions[std::size_t(r)].founder = owner;
        if (std::find(capitals.begin(), capitals.end(), r) == capitals.end())
            remoteness.push_back({-dist2(r, capitals[std::size_t(owner)]), r});
    }
    std::sort(remoteness.begin(), remoteness.end());
    // An eighth of the regions, but at least two: 14 regions give 14 / 8 = 1, raised to 2, and 199
    // give 24. Only the owner changes; founder still names the crown.
    const int freeHolds = std::max(2, count / 8);
    for (int k = 0; k < freeHolds && k < int(remoteness.size()); ++k)
        cam.regions[std::size_t(remoteness[std::size_t(k)].second)].owner = rebelsIndex;

    // Shared by all placements that follow, so resources and characters keep off cities, ports and
    // each other.
    std::vector<Point> occupied;
    for (const RegionPlace& p : w.places) {
        occupied.push_back(p.city);
        if (p.port.x >= 0)
            occupied.push_back(p.port);
    }
    for (int r = 0; r < count; ++r) {
        RegionInfo& region = cam.regions[std::size_t(r)];
        const std::string name = names.next(NameMaker::Place);
        region.settlement = name;
        region.settlementDisplay = r % 4 == 1 ? accented(name) : name;
        const char* word = regionWords[rng.below(int(std::size(regionWords)))];
        region.key = name + "_" + word;
        region.display = name + " " + word;
        region.rebel = rng.below(2) == 0 ? 0 : 2;
        const bool capital = std::find(capitals.begin(), capitals.end(), r) != capitals.end();
        // These are indices into levels: capitals are cities, free holds villages, and the rest
        // towns or large towns.
        region.level = capital ? 3 : region.owner == rebelsIndex ? 0 : 1 + rng.below(2);
        region.population = 400 + 800 * region.level + 50 * rng.below(10);
        region.triumph = 3 + rng.below(5);
        region.farming = 1 + rng.below(4);
        const int faith = factions[region.owner].religion;
        int left = 100;
        // The owner's faith gets 55 to 80 percent in steps of 5.
        region.shares[std::size_t(faith)] = 55 + 5 * rng.below(6);
        left -= region.shares[std::size_t(faith)];
        for (int k = 1; k < religionCount; ++k) {
            const int slot = (faith + k) % religionCount;
            // The last faith takes whatever remains, which makes the total exactly 100. With 60
            // for the first, 40 is left; draws of 15 and 10 leave 15 for the last. Adding 1 keeps
            // the argument of below() valid when nothing is left.
            const int share = k + 1 == religionCount ? left : std::min(left, 5 * rng.below(left / 5 + 1));
            region.shares[std::size_t(slot)] = share;
            left -= share;
        }
        region.buildings.push_back(std::string("ramparts ") + buildings[0].levels[std::size_t(std::min(region.level, 2))]);
        // Halving the capped level gives a grain pit at levels 0 and 1 and a storehouse from level
        // 2 up. Ramparts use the capped level itself, so a city still has the third wall and not
        // the fourth.
        region.buildings.push_back(std::string("granary ") + buildings[1].levels[std::size_t(std::min(region.level, 2) / 2)]);
        // Needs a port and at least a town, which agrees with the minimum in the quay's own table
        // entry.
        if (w.places[std::size_t(r)].port.x >= 0 && region.level >= 1)
            region.buildings.push_back("quay jetty");
        if (region.level >= 3)
            region.buildings.push_back("shrine_hall chapel_house");
        const int resourceCount = 1 + rng.below(2);
        for (int k = 0; k < resourceCount; ++k) {
            // The spot is drawn before the resource's name. Swapping the two would change the
            // generated mod.
            const Point spot = resourceSpot(w, r, occupied, rng);
            region.resources.push_back({resourceNames[rng.below(int(std::size(resourceNames)))], spot});
        }
    }

    // Sized for all factions, including any without land, because descrStrat reads both lists by
    // faction number.
    cam.characters.resize(std::size_t(factionCount));
    cam.families.resize(std::size_t(factionCount));
    for (int f = 0; f < factionCount; ++f) {
        std::vector<int> owned;
        for (int r = 0; r < count; ++r)
            if (cam.regions[std::size_t(r)].owner == f)
                owned.push_back(r);
        if (owned.empty())
            continue;
        std::vector<CharacterInfo>& people = cam.characters[std::size_t(f)];
        const auto armyOf = [&](int n) {
            std::vector<const char*> army;
            for (int k = 0; k < n; ++k)
                army.push_back(units[rng.below(int(std::size(units)))]);
            return army;
        };
        if (f == rebelsIndex) {
            // One general for each free hold, who stands beside its city. The values in braces are
            // worked out from left to right, which fixes the order of the draws.
            for (int r : owned)
                people.push_back({names.next(NameMaker::Man), "general", "", 30 + rng.below(20),
                                  besideCity(w, r, occupied), armyOf(real ? 6 + rng.below(7) : 2), "", ""});
            continue;
        }
        const std::string leader = names.next(NameMaker::Man), heir = names.next(NameMaker::Man),
                          spouse = names.next(NameMaker::Woman);
        // Stored as leader, spouse, heir, although drawn in another order; descrStrat relies on
        // these positions for the family lines. The entry for the free holds stays empty.
        cam.families[std::size_t(f)] = {leader, spouse, heir};
        // The leader waits at the capital, the heir in the next holding of the house.
        const int home = f < int(capitals.size()) ? capitals[std::size_t(f)] : owned.front();
        // The heir goes to the first holding that is not the capital: the front of the list if it
        // differs, else the second, and the capital itself when it is the only one.
        const int second = owned.front() != home ? owned.front() : owned.size() > 1 ? owned[1] : home;
        people.push_back({leader, "named character", "leader", 44 + rng.below(10),
                          besideCity(w, home, occupied), armyOf(4),
                          "Steadfast 2 , Openhanded 1", ""});
        people.push_back({heir, "named character", "heir", 20 + rng.below(6),
                          besideCity(w, second, occupied), armyOf(3),
                          "Hotblooded 1", ""});
        people.push_back({names.next(NameMaker::Man), "diplomat", "", 30 + rng.below(15),
                          besideCity(w, home, occupied), {}, "", ""});
        if (!real)
            continue;
        // A released mod's start: two captains with full armies and a life behind them in every
        // holding, and an agent beside most towns.
        for (int r : owned) {
            // Each captain leads 10 to 18 units, and besideCity records the tile it gives out, so
            // the two do not share one.
            for (int k = 0; k < 2; ++k)
                people.push_back({names.next(NameMaker::Man), "named character", "", 22 + rng.below(40),
                                  besideCity(w, r, occupied), armyOf(10 + rng.below(9)), someOf(traitNames, rng, true),
                                  someOf(ancillaryNames, rng, false)});
            // Three towns in four get an agent.
            if (rng.below(4) != 0)
                people.push_back({names.next(NameMaker::Man), agentTypes[rng.below(int(std::size(agentTypes)))], "",
                                  20 + rng.below(30), besideCity(w, r, occupied), {}, someOf(traitNames, rng, true), ""});
        }
    }
    return cam;
}

// ---------------------------------------------------------------------------------------------
// The text files.

Bytes descrRegions(const Campaign& cam)
{
    Text t;
    t.banner("Regions of the Shattered Coast");
    for (std::size_t r = 0; r < cam.regions.size(); ++r) {
        const RegionInfo& region = cam.regions[r];
        // The same colour that regionsPicture fills the region with; it is what ties this text
        // entry to the area on the map.
        const Rgb c = cam.world.places[r].colour;
        std::string resources;
        for (const auto& [name, at] : region.resources)
            resources += (resources.empty() ? "" : ", ") + name;
        std::string shares = "religions {";
        for (int k = 0; k < religionCount; ++k)
            shares += cat({" ", religions[k].key, " ", num(region.shares[std::size_t(k)])});
        // The lines have no labels, so their order alone tells them apart: key, settlement,
        // holder, rebels, colour, resources, triumph, farming, faiths.
        t.line(region.key)
            .line("\t" + region.settlement)
            .line(cat({"\t", factions[region.owner].key}))
            .line(cat({"\t", rebels[region.rebel].key}))
            .line(cat({"\t", num(c.r), " ", num(c.g), " ", num(c.b)}))
            .line("\t" + resources)
            .line("\t" + num(region.triumph))
            .line("\t" + num(region.farming))
            .line("\t" + shares + " }");
    }
    return t.bytes();
}

Bytes descrReligions()
{
    Text t;
    t.line("; The faiths of the Shattered Coast, in the order the region shares use.").line();
    t.line("religions").line("{");
    for (const ReligionInfo& r : religions)
        t.line(cat({"\t", r.key}));
    t.line("}");
    return t.bytes();
}

std::string colourValue(Rgb c) { return cat({"red ", num(c.r), ", green ", num(c.g), ", blue ", num(c.b)}); }

Bytes descrFactions()
{
    Text t;
    t.banner("Factions of the Shattered Coast");
    for (int f = 0; f < factionCount; ++f) {
        const FactionInfo& fi = factions[f];
        const std::string key = fi.key;
        const bool rebelsHere = f == rebelsIndex;
        t.line("faction\t\t\t\t\t\t" + key)
            .line(cat({"culture\t\t\t\t\t\t", fi.culture}))
            .line(cat({"religion\t\t\t\t\t", religions[fi.religion].key}));
        if (rebelsHere)
            t.line("special_faction_type\t\t\t\tslave");
        // Icon numbers follow from the faction's position: number 2 gets 2, 3 and 103. The culture
        // test below builds a std::string, because comparing two plain pointers would compare
        // addresses and not text.
        t.line("symbol\t\t\t\t\t\tmodels_strat/symbol_" + key + ".cas")
            .line("rebel_symbol\t\t\t\t\tmodels_strat/symbol_slave.cas")
            .line("primary_colour\t\t\t\t\t" + colourValue(fi.primary))
            .line("secondary_colour\t\t\t\t" + colourValue(fi.secondary))
            .line("loading_logo\t\t\t\t\tloading_screen/symbols/symbol128_" + key + ".tga")
            .line("standard_index\t\t\t\t\t" + num(f))
            .line("logo_index\t\t\t\t\t" + num(f + 1))
            .line("small_logo_index\t\t\t\t" + num(f + 101))
            .line("triumph_value\t\t\t\t\t" + num(rebelsHere ? 0 : 5))
            .line(std::string("custom_battle_availability\t\t\t") + (rebelsHere ? "no" : "yes"))
            .line("can_sap\t\t\t\t\t\tno")
            .line(std::string("prefers_naval_invasions\t\t\t\t") + (fi.culture == std::string("fjordlander") ? "yes" : "no"))
            .line(std::string("can_have_princess\t\t\t\t") + (rebelsHere ? "no" : "yes"))
            .line(std::string("has_family_tree\t\t\t\t\t") + (rebelsHere ? "no" : "yes"));
        // Adds a line to one faction alone, so that the entries are not all of the same shape. It
        // goes by position in the table.
        if (f == 3)
            t.line("can_transmit_plague\t\t\t\tno");
        t.line().line(std::string(100, ';')).line();
    }
    return t.bytes();
}

Bytes descrRebels()
{
    Text t;
    t.line("; Rebel bands of the Shattered Coast; only peasant revolts can hold a region.").line();
    // The description key, the band's key with _desc added, must match the one that rebelNames
    // writes to the strings file.
    for (const RebelInfo& r : rebels)
        t.line(cat({"rebel_type\t\t", r.key}))
            .line(cat({"category\t\t", r.category}))
            .line("chance\t\t\t10")
            .line(cat({"description\t\t", r.key, "_desc"}))
            .line("unit\t\t\tShieldwall Levy")
            .line("unit\t\t\tMarsh Archers")
            .line();
    return t.bytes();
}

Bytes descrStrat(const Campaign& cam)
{
    Text t;
    t.line("; The Shattered Coast: a campaign of five crowns and the free holds between them.").line();
    t.line("campaign\t\timperial_campaign");
    // One pass for each playability value, 1 to 3, so the three lists together name each faction
    // once.
    for (int list = 1; list <= 3; ++list) {
        t.line(list == 1 ? "playable" : list == 2 ? "unlockable" : "nonplayable");
        for (const FactionInfo& f : factions)
            if (f.playability == list)
                t.line(cat({"\t", f.key}));
        t.line("end");
    }
    t.line()
        .line("start_date\t1102 summer")
        .line("end_date\t1302 winter")
        .line("timescale\t2.00")
        .line()
        .line("storms_at_sea")
        .line("winter_closes_passes")
        .line("brigand_spawn_value 12")
        .line("pirate_spawn_value 30")
        .line()
        .line("free_upkeep_forts 2")
        .line()
        .line("; >>>> start of resources <<<<");
    for (const RegionInfo& region : cam.regions)
        for (const auto& [name, at] : region.resources)
            t.line(cat({"resource\t", name, ",\t", num(at.x), ",\t", num(at.y)}));
    t.line();
    for (int f = 0; f < factionCount; ++f) {
        const FactionInfo& fi = factions[f];
        t.line("; >>>> start of factions section <<<<");
        // The table leaves the AI fields of the free holds empty, hence the fixed words here.
        if (f == rebelsIndex)
            t.line("faction\tslave, balanced smith");
        else
            t.line(cat({"faction\t", fi.key, ", ", fi.aiEconomy, " ", fi.aiMilitary}));
        // Treasuries fall with the faction's position: 6000 for the first crown down to 6000 -
        // 2000 = 4000 for the fifth.
        t.line("ai_label\t\tdefault")
            .line("denari\t" + num(f == rebelsIndex ? 2000 : 6000 - 500 * f))
            .line("denari_kings_purse\t" + num(f == rebelsIndex ? 1000 : 3500));
        for (std::size_t r = 0; r < cam.regions.size(); ++r) {
            const RegionInfo& region = cam.regions[r];
            if (region.owner != f)
                continue;
            t.line("settlement")
                .line("{")
                .line(cat({"\tlevel ", levels[region.level]}))
                .line("\tregion " + region.key)
                .line("\tyear_founded 0")
                .line("\tpopulation " + num(region.population))
                .line("\tplan_set default_set")
                // A free hold's town still names the crown that built it, while its region (in
                // descr_regions.txt) names its holders: mods often let the two differ.
                .line(cat({"\tfaction_creator ", factions[region.founder].key}));
            for (const std::string& b : region.buildings)
                t.line("\tbuilding").line("\t{").line("\t\ttype " + b).line("\t}");
            t.line("}").line();
        }
        for (const CharacterInfo& c : cam.characters[std::size_t(f)]) {
            std::string head = "character\t";
            if (f == rebelsIndex)
                head += "sub_faction brannock, ";
            head += c.name + ", " + c.type + ", male, ";
            // rank is an empty string, never null, when there is none, so reading its first
            // character is enough of a test.
            if (*c.rank)
                head += std::string(c.rank) + ", ";
            head += "age " + num(c.age) + ", x " + num(c.at.x) + ", y " + num(c.at.y);
            t.line(head);
            if (!c.traits.empty())
                t.line("traits " + c.traits);
            if (!c.ancillaries.empty())
                t.line("ancillaries " + c.ancillaries);
            // The lines under a character appear only when there is something to list, so agents
            // get no army heading.
            if (!c.army.empty())
                t.line("army");
            for (const char* unit : c.army)
                t.line(cat({"unit\t\t", unit, "\t\t\t\texp 1 armour 0 weapon_lvl 0"}));
            t.line();
        }
        const auto& family = cam.families[std::size_t(f)];
        // Empty for the free holds and for a crown without land, which then get no family tree.
        // The names must equal those in the character lines above, which come from the same draws.
        if (!family[0].empty()) {
            t.line("character_record\t" + family[1] + ",\tfemale, age 40, alive, never_a_leader")
                .line()
                .line("relative\t" + family[0] + ",\t" + family[1] + ",\t" + family[2] + ",\tend")
                .line();
        }
    }
    // Neighbours of the first crowns are wary of each other; the eastern powers are at war.
    t.line("; >>>> start of diplomacy section <<<<");
    // Faction keys are written out here and have to be changed by hand when the table changes.
    t.line("faction_standings\tkestrel_league,\t0.5\tduncaran, ollvane")
        .line("faction_standings\tserathine,\t-0.25\tkestrel_league, duncaran, brannock")
        .line("faction_standings\tslave,\t-1.0\tkestrel_league, duncaran, ollvane, serathine, brannock")
        .line("faction_relationships\tkestrel_league, allied_to\tollvane")
        .line("faction_relationships\tserathine, at_war_with\tbrannock")
        .line("faction_relationships\tslave, at_war_with\tkestrel_league, duncaran, ollvane, serathine, brannock")
        .line();
    t.line("script").line("campaign_script.txt");
    return t.bytes();
}

// Mercenary pools by quarter of the map, so neighbouring regions share one.
Bytes descrMercenaries(const Campaign& cam)
{
    const World& w = cam.world;
    static constexpr const char* poolNames[] = {"Northwest_Shore", "Northeast_Highlands", "Southwest_Isles", "Southeast_Marches"};
    Text t;
    t.banner("Mercenary pools of the Shattered Coast");
    for (int q = 0; q < 4; ++q) {
        std::string list;
        for (std::size_t r = 0; r < cam.regions.size(); ++r) {
            const Point c = w.places[r].city;
            // y grows northwards, so a city in the lower half adds 2 and one in the eastern half
            // adds 1. On the small map a city at (200, 40) gives 2 + 1 = 3, the southeast pool.
            const int quarter = (c.y * 2 < w.height ? 2 : 0) + (c.x * 2 < w.width ? 0 : 1);
            if (quarter == q)
                list += " " + cam.regions[r].key;
        }
        if (list.empty())
            continue;
        t.line(cat({"pool ", poolNames[q]})).line("\tregions" + list);
        for (int k = 0; k < 2; ++k) {
            // The two units are two places apart in the list, wrapping at its end: the last pool,
            // number 3, hires entries 3 and 5.
            const std::string unit = units[(q + 2 * k) % int(std::size(units))];
            // Pads with tabs by the length of the name: 13 letters give (42 - 13) / 8 = 3 tabs,
            // and there is at least one so that the fields stay separate.
            t.line("\tunit " + unit + std::string(std::size_t(std::max(1, (42 - int(unit.size())) / 8)), '\t') +
                   "exp " + num(k) + " cost " + num(380 + 60 * k) + " replenish 0.12 - 0.3 max 3 initial 1");
        }
        t.line();
    }
    return t.bytes();
}

// Music follows culture: each culture's regions and factions share a music type.
Bytes descrMusic(const Campaign& cam)
{
    // A faction whose culture is absent from this list would get no music for itself or its
    // regions.
    static constexpr const char* cultures[] = {"fjordlander", "marchfolk", "sunreach"};
    // Built as a plain string and not with Text, because line breaks go in front of the lines
    // here. That lets a list be continued on the same line, and leaves the file without a closing
    // line break.
    std::string s;
    const std::string rule(100, ';');
    s += rule + "\r\n;\r\n; Music of the Shattered Coast\r\n;\r\n" + rule;
    for (const char* culture : cultures) {
        s += std::string("\r\n\r\nmusic_type ") + culture + "_songs\r\n";
        int n = 0;
        for (const RegionInfo& region : cam.regions) {
            if (std::string(factions[region.owner].culture) != culture)
                continue;
            // Starts a new regions line after each five names.
            s += (n++ % 5 == 0 ? "\r\nregions " : " ") + region.key;
        }
        bool first = true;
        for (const FactionInfo& f : factions)
            if (std::string(f.culture) == culture) {
                s += (first ? "\r\n\r\nfactions " : " ") + std::string(f.key);
                first = false;
            }
    }
    return Bytes(s.begin(), s.end());
}

// Every crown has its aims, the nonplayable ones too, so that a save shows it keeps them; the free
// holds have none.
Bytes descrWinConditions(const Campaign& cam)
{
    Text t;
    for (int f = 0; f < factionCount; ++f) {
        if (f == rebelsIndex)
            continue;
        std::string hold = "hold_regions";
        int owned = 0;
        // Names the first three holdings. The count goes up only when the owner matches, since &&
        // skips its right side otherwise.
        for (const RegionInfo& region : cam.regions)
            if (region.owner == f && owned++ < 3)
                hold += " " + region.key;
        // With 14 regions a playable crown must take 9, a nonplayable one 7, and the short
        // campaign asks for 4; the divisions round down. Unlockable crowns count as playable here.
        const int all = int(cam.regions.size());
        const bool playable = factions[f].playability <= 2;
        t.line(factions[f].key)
            .line(hold)
            .line("take_regions " + num(playable ? all * 2 / 3 : all / 2))
            .line(playable ? "outlive serathine brannock" : "outlive kestrel_league duncaran")
            .line("short_campaign " + hold)
            .line("take_regions " + num(all / 3))
            .line();
    }
    return t.bytes();
}

Bytes exportBuildings()
{
    Text t;
    t.line("; Building chains of the Shattered Coast").line();
    // Each key is followed by a comma, the last one included, so the list reads correctly right
    // before the closing brace.
    std::string everyone;
    for (const FactionInfo& f : factions)
        everyone += std::string(f.key) + ", ";
    for (const BuildingInfo& b : buildings) {
        t.line(cat({"building ", b.chain})).line("{");
        std::string list;
        for (const char* level : b.levels)
            list += (list.empty() ? "" : " ") + std::string(level);
        t.line("\tlevels " + list).line("\t{");
        // Each step up costs more and takes longer: 400, 1200, 2000 and 2800 in money, and 2, 4, 6
        // and 8 in time. The first level uses the chain's own minimum and later ones need levels[k
        // + 1], so the second asks for a large town. The last level has no upgrades line.
        for (std::size_t k = 0; k < b.levels.size(); ++k) {
            t.line(cat({"\t\t", b.levels[k], " city requires factions { ", everyone, "}"}))
                .line("\t\t{")
                .line("\t\t\tconstruction " + num(2 + long(k) * 2))
                .line("\t\t\tcost " + num(400 + long(k) * 800))
                .line(cat({"\t\t\tsettlement_min ", k == 0 ? b.minimum : levels[std::min<std::size_t>(k + 1, 5)]}));
            if (k + 1 < b.levels.size())
                t.line(cat({"\t\t\tupgrades { ", b.levels[k + 1], " }"}));
            t.line("\t\t}");
        }
        t.line("\t}").line("\tplugins { }").line("}").line();
    }
    return t.bytes();
}

Bytes religionNames()
{
    Entries e;
    for (const ReligionInfo& r : religions)
        e.push_back({r.key, r.display});
    return stringsFile(e);
}

Bytes rebelNames()
{
    Entries e;
    for (const RebelInfo& r : rebels) {
        e.push_back({r.key, r.display});
        e.push_back({std::string(r.key) + "_desc", std::string(r.display) + " roam the back country."});
    }
    return stringsFile(e);
}

Bytes factionNames()
{
    Entries e;
    for (const FactionInfo& f : factions) {
        // The keys in this strings file are in upper case, unlike in the other files:
        // kestrel_league becomes KESTREL_LEAGUE. Only ASCII letters are changed, so the underscore
        // stays.
        std::string upper = f.key;
        for (char& ch : upper)
            ch = char(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        e.push_back({upper, f.display});
    }
    return stringsFile(e);
}

Bytes regionNames(const Campaign& cam)
{
    Entries e;
    for (const RegionInfo& r : cam.regions) {
        // Two entries for each region, one for the region and one for its settlement. The keys
        // stay plain ASCII to match descr_regions.txt; an accent can appear only in the displayed
        // settlement name.
        e.push_back({r.key, r.display});
        e.push_back({r.settlement, r.settlementDisplay});
    }
    return stringsFile(e, true);
}

} // namespace

std::vector<ModFile> makeExampleMod(ModSize size)
{
    const Campaign cam = makeCampaign(size);
    // A third generator, for the noise in the pictures. The climate picture draws from it first
    // and the ground picture second, so those two calls must keep their order; the others use no
    // random numbers.
    Rng rng{size == ModSize::Large ? 0xC11A7Eull : size == ModSize::RealSize ? 0x5EA11ull : 0x7E11Eull};
    // One slot for each path, filled by the path's position. A new file needs an entry in
    // exampleModPaths and an assignment at the same index.
    std::vector<Bytes> bytes(exampleModPaths.size());
    bytes[0] = tga(climatesPicture(cam.world, rng));
    bytes[1] = tga(groundPicture(cam.world, rng));
    bytes[2] = tga(heightsPicture(cam.world));
    bytes[3] = tga(regionsPicture(cam.world));
    bytes[4] = tga(featuresPicture(cam.world));
    bytes[5] = descrRegions(cam);
    bytes[6] = descrMusic(cam);
    bytes[7] = descrStrat(cam);
    bytes[8] = descrMercenaries(cam);
    bytes[9] = descrWinConditions(cam);
    bytes[10] = rebelNames();
    bytes[11] = religionNames();
    bytes[12] = regionNames(cam);
    bytes[13] = factionNames();
    bytes[14] = descrFactions();
    bytes[15] = descrRebels();
    bytes[16] = descrReligions();
    bytes[17] = exportBuildings();
    std::vector<ModFile> files;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        files.push_back({std::string(exampleModPaths[i]), std::move(bytes[i])});
    return files;
}

bool writeExampleMod(const std::filesystem::path& dir, ModSize size, std::string& failed)
{
    for (const ModFile& file : makeExampleMod(size)) {
        const std::filesystem::path path = dir / file.path;
        // The result of creating the folders is not looked at; only the write that follows decides
        // whether the file counts as failed.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (!platform::writeFileAtomically(path.string(), file.bytes)) {
            // Stops at the first file that cannot be written and names it. Files written before it
            // stay on disk, and failed is left untouched when all goes well.
            failed = path.string();
            return false;
        }
    }
    return true;
}

} // namespace assets
