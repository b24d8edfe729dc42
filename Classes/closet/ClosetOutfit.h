#pragma once

#include "closet/ClosetCatalog.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <string>

namespace mk {
class Node;
}

namespace closet {

// The pictures of the dressing room and the girl in it, as the closet's
// accessors name them. Hair and the loading backdrop are slots the closet
// never fills itself.
enum class Slot {
    Background,
    Face, // the figure
    Neckles,
    Hair,
    Paint, // lower garment
    Shirt, // upper garment
    EarRings,
    Hat,
    Shoes,
    Purse,
    Glass,
    LoadingBackground,
};
inline constexpr int kSlotCount = 12;

// The room and the girl: the backdrop, the figure and one full-figure
// picture per garment slot over it. Dressing her swaps a slot's picture; the
// one taken off leaves memory at once unless something else shows it.
class ClosetOutfit {
public:
    // The room's backdrop over the whole window (w x h), on `screen`.
    void addRoom(mk::Node* screen, float w, float h);
    // The figure and the garment layers in their first outfit, on `screen`.
    // With a made-up face (already a child of `screen`) the figure is the
    // faceless one and the face is fitted to it.
    void dress(mk::Node* screen, float w, float h, mk::Sprite* face);

    mk::Sprite* sprite(Slot slot) const { return m_slots[index(slot)].get(); }
    void setSprite(Slot slot, mk::Sprite* sprite) { m_slots[index(slot)] = sprite; }
    // The layer that wears item `item` (from 1) of a category dressing `layer`.
    mk::Sprite* layerFor(Layer layer, int item) const;
    // Puts picture "<prefix><n>.png" on `layer`; it keeps its place, size and
    // depth. A missing layer or picture changes nothing (logged).
    void wear(mk::Sprite* layer, const std::string& prefix, int n);
    // The same with the picture's whole name.
    void wearPicture(mk::Sprite* layer, const std::string& name);
    // The name of the picture `layer` wears now (empty for one not a layer).
    std::string worn(const mk::Sprite* layer) const;

    // The made-up face from the make-up screen, when she wears one.
    mk::Sprite* facePicture() const { return m_facePicture.get(); }
    void setFacePicture(mk::Sprite* face) { m_facePicture = face; }

    // Forgets every picture (the screen lets go of its children).
    void letGo();

private:
    static constexpr std::size_t index(Slot slot) { return static_cast<std::size_t>(slot); }
    // The room's left edge at the window's left edge, under the room (w x h).
    static void addRoomEdge(mk::Node* screen, mk::Texture2D* room, float w, float h);
    mk::Sprite* addLayer(mk::Node* screen, Slot slot, const char* file, int depth, float x,
                         float y);

    std::array<mk::RefPtr<mk::Sprite>, kSlotCount> m_slots;
    std::array<std::string, kSlotCount> m_worn; // what each slot's picture is
    mk::RefPtr<mk::Sprite> m_facePicture;
};

} // namespace closet
