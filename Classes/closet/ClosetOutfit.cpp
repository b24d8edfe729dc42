#include "closet/ClosetOutfit.h"

#include "closet/ClosetFacePicture.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "shell/SkinTone.h"
#include "shell/Utils.h"

#include <cstdio>
#include <string>

namespace closet {

void ClosetOutfit::addRoom(mk::Node* screen, float w, float h) {
    mk::RefPtr<mk::Sprite>& room = m_slots[index(Slot::Background)];
    if (!(room = mk::Sprite::create("CLoset/screen_buttons/closet_bg.png"))) return;
    addRoomEdge(screen, room->getTexture(), w, h);
    Utils::makeFullSize(room);
    screen->addChild(room, 0);
    room->setPosition(0.503f * w, 0.5f * h);
}

void ClosetOutfit::addRoomEdge(mk::Node* screen, mk::Texture2D* room, float w, float h) {
    // The stretched room stands a little right of the middle (0.503 of the
    // width), which leaves the window's leftmost 0.3 % bare. The room's own
    // left edge, laid at the window's edge under it, fills that strip as the
    // room would have.
    constexpr float kEdgeTexels = 8;
    const float texelsHigh = static_cast<float>(room->pixelsHigh());
    mk::Sprite* edge = mk::Sprite::createWithTexture(room, mk::Rect(0, 0, kEdgeTexels, texelsHigh));
    if (!edge) return;
    edge->setAnchorPoint({0, 0});
    edge->setScaleX(w / static_cast<float>(room->pixelsWide()));
    edge->setScaleY(h / texelsHigh);
    edge->setPosition(0, 0);
    screen->addChild(edge, 0);
}

mk::Sprite* ClosetOutfit::addLayer(mk::Node* screen, Slot slot, const char* file, int depth,
                                   float x, float y) {
    mk::RefPtr<mk::Sprite>& layer = m_slots[index(slot)];
    layer = mk::Sprite::create(file);
    if (!layer) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(layer);
    screen->addChild(layer, depth);
    layer->setPosition(x, y);
    return layer;
}

void ClosetOutfit::dress(mk::Node* screen, float w, float h, mk::Sprite* face) {
    const float x = 0.5f * w, y = 0.4f * h;
    // Her body (and, without a made-up face, her head) in the skin she chose.
    const std::string body = skin::picture(face ? "CLoset/Object/Figure/cl_o_face_2.png"
                                                : "CLoset/Object/Figure/cl_figure.png",
                                           skin::storedTone());
    mk::Sprite* figure = addLayer(screen, Slot::Face, body.c_str(), 0, x, y);
    if (figure && face) placeFacePicture(face, figure);
    // In drawing order: each layer over the ones before it.
    addLayer(screen, Slot::Paint, "CLoset/Object/Cloth/cl_o_paint_1.png", 1, x, y);
    addLayer(screen, Slot::Shirt, "CLoset/Object/Cloth/cl_o_paint_14.png", 1, x, y);
    addLayer(screen, Slot::Shoes, "CLoset/Object/Shoes/cl_o_shoe_1.png", 1, x, y);
    addLayer(screen, Slot::Neckles, "CLoset/Object/Necklace/cl_o_neckles_2.png", 1, x, y);
    addLayer(screen, Slot::EarRings, "CLoset/Object/Earings/cl_o_earring_2.png", 1, x, 0.4005f * h);
    addLayer(screen, Slot::Hat, "CLoset/Object/Hair Props/cl_o_hat_2.png", 1, x, 0.406f * h);
    addLayer(screen, Slot::Glass, "CLoset/Object/glasses/cl_o_glasses_2.png", 1, x, y);
    addLayer(screen, Slot::Purse, "CLoset/Object/Purses/cl_o_purse_2.png", 1, x, y);
}

mk::Sprite* ClosetOutfit::layerFor(Layer layer, int item) const {
    switch (layer) {
    case Layer::Shoes:
        return sprite(Slot::Shoes);
    case Layer::Necklace:
        return sprite(Slot::Neckles);
    case Layer::Glasses:
        return sprite(Slot::Glass);
    case Layer::Clothes:
        return sprite(item <= kLastLowerGarment ? Slot::Paint : Slot::Shirt);
    case Layer::EarRings:
        return sprite(Slot::EarRings);
    case Layer::Hat:
        return sprite(Slot::Hat);
    case Layer::Purse:
        return sprite(Slot::Purse);
    }
    return nullptr;
}

void ClosetOutfit::wear(mk::Sprite* layer, const std::string& prefix, int n) const {
    char name[512];
    std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), n);
    if (!layer) {
        mk::log("Closet: no layer to wear \"%s\" on", name);
        return;
    }
    mk::TextureCache& cache = mk::TextureCache::instance();
    mk::Texture2D* texture = cache.addImage(name);
    if (!texture) return; // logged by the cache; the layer keeps its picture
    mk::RefPtr<mk::Texture2D> taken = layer->getTexture();
    layer->setTexture(texture);
    // A garment is a window-wide picture (600 x 1200 at the design size): the
    // last few taken off stay decoded, so that trying one on again costs no
    // decode, and the rest go, so trying on the whole catalogue never holds it
    // all in memory.
    if (taken.get() != texture) cache.setAside(taken);
}

void ClosetOutfit::letGo() {
    for (mk::RefPtr<mk::Sprite>& held : m_slots)
        held.reset();
    m_facePicture.reset();
}

} // namespace closet
