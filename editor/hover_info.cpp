// The status bar texts about the map under the mouse.
#include "hover_info.h"

#include "sea_names.h"

#include <array>
#include <span>
#include <string_view>

namespace editor {

using campaign::LayerIndex;

namespace {

// By CharacterType 0 to 11.
constexpr std::array<std::string_view, 12> characterTypeWords = {
    "Général", "Capitaine", "Amiral", "Diplomate", "Princesse", "Espion",
    "Assassin", "Marchand", "Prêtre", "Sorcière", "Hérétique", "Inquisiteur"};

std::string pair(std::string_view label, int x, int y)
{
    return std::string(label) + std::to_string(x) + ", " + std::to_string(y);
}

// A colour the game gives no name is told by its components, red first, which the tools' colour
// fields show too.
std::string unnamed(campaign::Colour c)
{
    return "? (" + std::to_string(campaign::redOf(c)) + ", " + std::to_string(campaign::greenOf(c)) + ", " +
           std::to_string(campaign::blueOf(c)) + ")";
}

// The first entry with the colour wins. A colour in no entry still gives a text, so with the label
// "Climat : " the components 12, 34, 56 read "Climat : ? (12, 34, 56)".
std::string nameIn(std::span<const campaign::NamedColour> table, campaign::Colour c, std::string_view label)
{
    for (const auto& entry : table)
        if (entry.colour == c)
            return std::string(label) + std::string(entry.name);
    return std::string(label) + unnamed(c);
}

// Field 2. Empty outside the shown layer.
std::string layerText(const campaign::CampaignData& data, const EditorState& s)
{
    const campaign::MapLayers& layers = data.layers;
    // Climates, ground types and heights are looked up at the hovered vertex, regions at the
    // hovered tile, so the two hover positions must not be swapped between the cases.
    switch (s.mainLayer) {
    case LayerIndex::Climates:
    case LayerIndex::GroundTypes:
    case LayerIndex::Heights: {
        const campaign::Colour c = layers.colourAt(s.mainLayer, s.hoverVertexX, s.hoverVertexY);
        // A negative colour means there is no pixel here. It has to leave before the tables and
        // the component arithmetic, which expect a real colour.
        if (c < 0)
            return std::string();
        if (s.mainLayer == LayerIndex::Climates)
            return nameIn(campaign::ClimateTable, c, "Climat : ");
        if (s.mainLayer == LayerIndex::GroundTypes)
            return nameIn(campaign::GroundTypeTable, c, "Terrain : ");
        const int red = campaign::redOf(c), blue = campaign::blueOf(c);
        // Equal red and blue give the height directly, so (40, 40, 40) reads 40. Otherwise blue
        // counts up from -256, so (0, 0, 253) reads -3.
        return "Hauteur : " + std::to_string(red == blue ? red : blue - 256);
    }
    case LayerIndex::Regions: {
        const campaign::Colour c = layers.colourAt(LayerIndex::Regions, s.hoverTileX, s.hoverTileY);
        if (c < 0)
            return std::string();
        // The campaign's own regions are tried first, then the sea names, and a colour in neither
        // list falls back to its components through nameIn.
        for (const campaign::Region& r : data.regions)
            if (r.colour == c)
                return "Région : " + r.displayName;
        return nameIn(seaNames, c, "Région : ");
    }
    default:
        return std::string();
    }
}

// A hidden overlay marks nothing, so the status bar does not speak of things the view is not
// showing.
bool overlayMarks(const campaign::MapLayers& layers, const EditorState& s, LayerIndex overlay, campaign::Colour mark)
{
    return s.overlayShown(overlay) && layers.colourAt(overlay, s.hoverTileX, s.hoverTileY) == mark;
}

std::string characterText(const campaign::Character& c)
{
    // Both ends are checked before indexing. A type outside 0 to 11 gets no word, and its text
    // then starts at " : ".
    std::string text = c.type >= 0 && std::size_t(c.type) < characterTypeWords.size()
                           ? std::string(characterTypeWords[std::size_t(c.type)])
                           : std::string();
    text += " : " + c.name;
    // Only types 0 to 2 show a unit count. French keeps the singular below 2, so 0 and 1 give
    // "unité" and 2 gives "unités".
    if (c.type >= 0 && c.type <= 2)
        text += ", " + std::to_string(c.unitCount) + (c.unitCount < 2 ? " unité" : " unités");
    return text + " (" + c.faction + ")";
}

// Field 3: the character on the tile wins over the resource.
std::string thingText(const campaign::CampaignData& data, const EditorState& s)
{
    std::string text;
    // The overlay pixel is tested first, so the list is searched only on a marked tile. A marked
    // tile without a matching entry leaves the text empty.
    if (overlayMarks(data.layers, s, LayerIndex::Resources, campaign::overlayResourceColour))
        for (const campaign::Resource& r : data.resources)
            if (r.x == s.hoverTileX && r.y == s.hoverTileY) {
                text = "Ressource : " + r.name;
                break;
            }
    // Runs after the resources so that a match overwrites their text; without one the resource
    // stays. Entries whose isRecord is not 0 are passed over.
    if (overlayMarks(data.layers, s, LayerIndex::Characters, campaign::overlayCharacterColour))
        for (const campaign::Character& c : data.characters)
            if (c.isRecord == 0 && c.x == s.hoverTileX && c.y == s.hoverTileY) {
                text = characterText(c);
                break;
            }
    return text;
}

} // namespace

HoverTexts hoverTexts(const campaign::CampaignData& data, const EditorState& state)
{
    HoverTexts out;
    out.position = pair("Position : ", state.hoverTileX, state.hoverTileY);
    out.vertex = pair("Vertex : ", state.hoverVertexX, state.hoverVertexY);
    out.layer = layerText(data, state);
    out.thing = thingText(data, state);
    return out;
}

} // namespace editor
