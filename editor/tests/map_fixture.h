// Small maps for the view and tool tests: the pictures have the game's proportions (the vertex
// pictures one pixel wider and taller than twice the tile pictures) and every pixel of the
// climates and regions layers its own colour, so a frame pixel tells which map pixel it shows.
#pragma once

#include "campaign/campaign_data.h"
#include "platform/image.h"

namespace editor::fixture {

// The colour of climates pixel (x, y) and of regions tile (x, y), map coordinates.
constexpr campaign::Colour vertexColour(int x, int y) { return campaign::colourFromRgb(x, y, 7); }
constexpr campaign::Colour tileColour(int x, int y) { return campaign::colourFromRgb(x, y, 99); }

inline platform::Image layerImage(int width, int height, campaign::Colour c)
{
    return platform::Image(width, height, campaign::pixelFromColour(c));
}

inline campaign::MapLayers makeLayers(int tileWidth, int tileHeight)
{
    using campaign::LayerIndex;
    campaign::MapLayers layers;
    const int vw = 2 * tileWidth + 1, vh = 2 * tileHeight + 1;
    for (LayerIndex i : {LayerIndex::Climates, LayerIndex::GroundTypes, LayerIndex::Heights})
        layers[i] = layerImage(vw, vh, campaign::colourFromRgb(0, 0, 0));
    for (int y = 0; y < vh; ++y)
        for (int x = 0; x < vw; ++x)
            layers[LayerIndex::Climates].setPixel(x, y, campaign::pixelFromColour(vertexColour(x, y)));
    layers[LayerIndex::Regions] = layerImage(tileWidth, tileHeight, 0);
    for (int y = 0; y < tileHeight; ++y)
        for (int x = 0; x < tileWidth; ++x)
            layers[LayerIndex::Regions].setPixel(x, y, campaign::pixelFromColour(tileColour(x, y)));
    layers[LayerIndex::Features] = layerImage(tileWidth, tileHeight, campaign::overlayBackground);
    layers[LayerIndex::SettlementsAndPorts] =
        layerImage(tileWidth, tileHeight, campaign::overlaySettlementsBackground);
    layers[LayerIndex::Resources] = layerImage(tileWidth, tileHeight, campaign::overlayBackground);
    layers[LayerIndex::Characters] = layerImage(tileWidth, tileHeight, campaign::overlayBackground);
    return layers;
}

inline void setColour(campaign::MapLayers& layers, campaign::LayerIndex i, int x, int y, campaign::Colour c)
{
    layers[i].setPixel(x, y, campaign::pixelFromColour(c));
}

} // namespace editor::fixture
