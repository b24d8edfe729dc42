// How cosmetics go onto the make-up screen's face: each chosen colour waits,
// hidden, behind a mask over its drawing layer and shows where the brush
// passes; the next choice finishes it into a result that travels with the
// face. Eyeliner and mascara are previews that give way to their full picture
// when the player pages away.

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "makeup/makeUp.h"
#include "masks/CCMask.h"
#include "shell/Utils.h"
#include "shell/helping.h"

#include <cstdio>

namespace {

struct CosmeticLook {
    int layer;  // 1-5
    float x, y; // fractions of the window
};

CosmeticLook lookOf(makeup::Cosmetic cosmetic) {
    switch (cosmetic) {
    case makeup::Cosmetic::eyeShade:
        return {1, 0.5f, 0.42f};
    case makeup::Cosmetic::blush:
        return {2, 0.5f, 0.4f};
    case makeup::Cosmetic::lipstick:
        return {3, 0.5f, 0.4f};
    case makeup::Cosmetic::eyeliner:
        return {4, 0.5f, 0.418f};
    case makeup::Cosmetic::mascara:
        return {5, 0.5f, 0.418f};
    case makeup::Cosmetic::none:
        break;
    }
    return {0, 0, 0};
}

std::string pictureName(const char* format, const char* prefix, int a, int b = 0) {
    char name[200];
    std::snprintf(name, sizeof name, format, prefix, a, b);
    return name;
}

void setPicture(mk::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    mk::Texture2D* texture = mk::TextureCache::instance().addImage(file);
    if (!texture) return; // logged by the cache
    sprite->setTexture(texture);
    sprite->setTextureRect(
        mk::Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

constexpr const char* kEyelinerPrefix = "make up/make_up_images/eyeliner/mp_o_eye_liner_";
constexpr const char* kMascaraPrefix = "make up/make_up_images/maskara/mp_o_maskara_";

} // namespace

mk::Layer* makeUp::layerOf(Cosmetic cosmetic) const {
    return getDrawingLayer(lookOf(cosmetic).layer);
}

CCMask* makeUp::maskOf(Cosmetic cosmetic) const {
    return cosmetic == Cosmetic::none ? nullptr : m_paint[static_cast<int>(cosmetic)].mask.get();
}

void makeUp::chngeImageOfSprite(mk::Sprite* sprite, const char* prefix, int n) {
    m_helping->playSounds("sideClickSound.mp3");
    setPicture(sprite, pictureName("%s%d.png", prefix, n));
}

bool makeUp::repeatedChoice(Cosmetic cosmetic, int& remembered, int value) {
    m_helping->playSounds("sideClickSound.mp3");
    // Only the colour that is on the brush now is a repeat; another cosmetic
    // chosen in between (or a finished preview) makes it a new choice.
    if (m_active == cosmetic && maskOf(cosmetic) && remembered == value) return true;
    remembered = value;
    return false;
}

void makeUp::changeMaskingIamgeForEyeShade(int n) {
    if (repeatedChoice(Cosmetic::eyeShade, m_lastEyeShade, n)) return;
    FistTimeEyeShade(pictureName("%s%d_%d.png", "make up/make_up_images/eyeshade/mp_o_eye_shade_",
                                 m_skinTone, n));
}

void makeUp::changeMaskingIamgeForBlushon(int cell) {
    if (repeatedChoice(Cosmetic::blush, m_lastBlush, cell)) return;
    FistTimeBluhson(pictureName("%s%d_%d.png",
                                "make up/make_up_images/face shades/mp_o_face_shades_", m_skinTone,
                                cell - 4));
}

void makeUp::changeMaskingIamgeForLipStick(int cell) {
    if (repeatedChoice(Cosmetic::lipstick, m_lastColourCode, cell)) return;
    FistTimeLipStick(pictureName("%s%d.png", "make up/make_up_images/lips/mp_0_lips-", cell - 7));
}

void makeUp::changeMaskingIamgeForEyeLiner(int n) {
    if (repeatedChoice(Cosmetic::eyeliner, m_lastColourCode, 100 + n)) return;
    m_eyelinerChoice = n;
    FistTimeEyeLiner(pictureName("%s%d.png", kEyelinerPrefix, n));
}

void makeUp::changeMaskingIamgeForMaskara(int cell) {
    if (repeatedChoice(Cosmetic::mascara, m_lastColourCode, cell)) return;
    m_mascaraChoice = cell - 26;
    FistTimeMaskara(pictureName("%s%d.png", kMascaraPrefix, cell - 26));
}

// --- the steps the set-ups share ---------------------------------------------------

void makeUp::moveNodeTo(mk::Node* node, mk::Node* parent, int depth) {
    if (!node || !parent) return;
    mk::RefPtr<mk::Node> keep(node);
    if (node->getParent()) node->getParent()->removeChild(node, true);
    parent->addChild(node, depth);
}

void makeUp::clearLayer(mk::Node* layer) {
    if (!layer) return;
    m_stack.dropPreviews(layer);
    const std::vector<mk::Node*> children = layer->getChildren();
    for (mk::Node* child : children)
        if (!m_stack.holds(child)) layer->removeChild(child, true);
}

void makeUp::newColourSprite(Cosmetic cosmetic, const std::string& file) {
    Paint& paint = paintOf(cosmetic);
    mk::RefPtr<mk::Texture2D> previous = paint.colour ? paint.colour->getTexture() : nullptr;
    if (paint.colour && paint.colour->getParent())
        paint.colour->getParent()->removeChild(paint.colour.get(), true);
    paint.colour.reset();
    // A window-sized colour picture nothing shows any more leaves the cache
    // (held by it and by `previous` only); choosing it again loads it again.
    mk::TextureCache::instance().releaseIfUnused(previous);
    paint.brush = mk::Sprite::create("bar.png");
    if (paint.brush) Utils::makeMultiResolution(paint.brush.get());
    mk::Sprite* colour = mk::Sprite::create(file);
    if (!colour) return;
    Utils::makeMultiResolution(colour);
    const CosmeticLook look = lookOf(cosmetic);
    colour->setPosition(look.x * m_w, look.y * m_h);
    paint.colour = colour;
}

void makeUp::addColourSprite(Cosmetic cosmetic) {
    Paint& paint = paintOf(cosmetic);
    if (paint.colour) layerOf(cosmetic)->addChild(paint.colour.get(), 0);
}

void makeUp::createMask(Cosmetic cosmetic) {
    // A mask still there is an eyeliner or mascara preview that another
    // cosmetic interrupted and whose layer was just cleared: it goes with its
    // preview instead of staying on the face for good.
    dropMask(cosmetic);
    Paint& paint = paintOf(cosmetic);
    CCMask* mask = CCMask::createMaskForObject(layerOf(cosmetic), paint.brush.get());
    if (!mask) {
        mk::log("makeUp: no mask for the colour; nothing will be rubbed on");
        paint.mask.reset();
        return;
    }
    addChild(mask, 1);
    paint.mask = mask;
}

void makeUp::startMask(Cosmetic cosmetic) {
    Paint& paint = paintOf(cosmetic);
    if (paint.mask) {
        paint.mask->mask();
        paint.mask->setMask(paint.brush.get());
        paint.mask->setObject(paint.colour.get());
        paint.mask->maskWithoutClear();
    }
    if (paint.colour) paint.colour->setVisible(false);
    m_active = cosmetic;
    // A result finished just now waited behind the colour sprite, hidden now.
    m_stack.settle();
    forgetBakedResult();
}

void makeUp::finishInto(Cosmetic cosmetic, mk::Node* layer) {
    Paint& paint = paintOf(cosmetic);
    if (!paint.mask) return; // finished already: nothing to take
    mk::RefPtr<CCMask> mask = paint.mask;
    paint.mask.reset();
    getLastMaksedImage(mask.get(), layer);
}

void makeUp::stackInto(Cosmetic cosmetic) {
    // From wherever the face really is, not from where the last cosmetic
    // suggests it should be.
    tranferOFimages(m_stack.layer(), layerOf(cosmetic));
}

void makeUp::tranferOFimages(mk::Node* from, mk::Node* to) {
    if (from != m_stack.layer())
        mk::log("makeUp: the face is not in the layer it is moved from; moved from its own");
    m_stack.moveTo(to);
}

void makeUp::getLastMaksedImage(CCMask* mask, mk::Node* layer) {
    if (!mask) return;
    // The result outlives its mask: held here, not only by the mask's target.
    mk::RefPtr<mk::Sprite> result = mask->getMaskedObject();
    if (mask->getParent()) mask->getParent()->removeChild(mask, true);
    if (!result || !layer) return;
    m_lastFlattened = result;
    result->setPosition(0.5f * m_w, 0.5f * m_h);
    if (m_active == Cosmetic::eyeliner || m_active == Cosmetic::mascara) {
        // A preview of another colour: dropped when the preview finishes.
        m_stack.addPreview(result.get(), layer);
    } else {
        if (layer != m_stack.layer()) m_stack.moveTo(layer);
        m_stack.addResult(result.get());
    }
    forgetBakedResult();
}

void makeUp::forgetBakedResult() {
    // Once baked, the result is in the face's picture and nothing shows or
    // reads the sprite: its window-sized texture is not kept for nothing.
    if (m_lastFlattened && !m_lastFlattened->getParent()) m_lastFlattened.reset();
}

// --- the set-ups ------------------------------------------------------------------

void makeUp::FistTimeEyeShade(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::eyeShade);
    m_toolHeld = true;
    stackInto(Cosmetic::eyeShade);
    newColourSprite(Cosmetic::eyeShade, file);
    addColourSprite(Cosmetic::eyeShade);
    if (was == Cosmetic::blush)
        finishInto(Cosmetic::blush, layer);
    else if (was == Cosmetic::lipstick)
        finishInto(Cosmetic::lipstick, layer);
    if (was == Cosmetic::eyeShade) finishInto(Cosmetic::eyeShade, layer);
    createMask(Cosmetic::eyeShade);
    startMask(Cosmetic::eyeShade);
}

void makeUp::FistTimeBluhson(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::blush);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::blush);
    m_toolHeld = true;
    newColourSprite(Cosmetic::blush, file);
    if (was == Cosmetic::blush) finishInto(Cosmetic::blush, layer);
    addColourSprite(Cosmetic::blush);
    createMask(Cosmetic::blush);
    if (was == Cosmetic::eyeShade)
        finishInto(Cosmetic::eyeShade, layer);
    else if (was == Cosmetic::lipstick)
        finishInto(Cosmetic::lipstick, layer);
    startMask(Cosmetic::blush);
}

void makeUp::FistTimeLipStick(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::lipstick);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::lipstick);
    m_toolHeld = true;
    newColourSprite(Cosmetic::lipstick, file);
    if (was == Cosmetic::lipstick) finishInto(Cosmetic::lipstick, layer);
    addColourSprite(Cosmetic::lipstick);
    createMask(Cosmetic::lipstick);
    if (was == Cosmetic::eyeShade)
        finishInto(Cosmetic::eyeShade, layer);
    else if (was == Cosmetic::blush)
        finishInto(Cosmetic::blush, layer);
    startMask(Cosmetic::lipstick);
}

void makeUp::finishOthersInto(Cosmetic was, mk::Node* layer) {
    if (was == Cosmetic::eyeShade)
        finishInto(Cosmetic::eyeShade, layer);
    else if (was == Cosmetic::blush)
        finishInto(Cosmetic::blush, layer);
    else if (was == Cosmetic::lipstick)
        finishInto(Cosmetic::lipstick, layer);
}

void makeUp::FistTimeEyeLiner(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::eyeliner);
    if (was != Cosmetic::eyeliner) clearLayer(layer);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::eyeliner);
    m_toolHeld = true;
    newColourSprite(Cosmetic::eyeliner, file);
    if (was == Cosmetic::eyeliner && m_eyelinerInProgress) finishInto(Cosmetic::eyeliner, layer);
    if (!m_eyelinerInProgress) {
        m_eyelinerInProgress = true;
        moveNodeTo(m_eyeLiner.get(), layer, 0);
    }
    addColourSprite(Cosmetic::eyeliner);
    createMask(Cosmetic::eyeliner);
    finishOthersInto(was, layer);
    startMask(Cosmetic::eyeliner);
}

void makeUp::FistTimeMaskara(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::mascara);
    if (was != Cosmetic::mascara) clearLayer(layer);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::mascara);
    m_toolHeld = true;
    newColourSprite(Cosmetic::mascara, file);
    if (was == Cosmetic::mascara && m_mascaraInProgress) finishInto(Cosmetic::mascara, layer);
    if (!m_mascaraInProgress) {
        m_mascaraInProgress = true;
        moveNodeTo(m_eyeLiner.get(), layer, 0);
        moveNodeTo(m_maskara.get(), layer, 0);
    }
    addColourSprite(Cosmetic::mascara);
    createMask(Cosmetic::mascara);
    finishOthersInto(was, layer);
    startMask(Cosmetic::mascara);
}

// --- the end of a preview ---------------------------------------------------------

void makeUp::dropMask(Cosmetic cosmetic) {
    Paint& paint = paintOf(cosmetic);
    if (paint.mask && paint.mask->getParent()) removeChild(paint.mask.get(), true);
    paint.mask.reset();
}

void makeUp::finishEyeLiner() {
    if (m_verticalShelfImage) m_verticalShelfImage->setVisible(false);
    if (m_verticalShelf) m_verticalShelf->setVisible(false);
    m_eyelinerInProgress = false;
    moveNodeTo(m_eyeLiner.get(), this, 1);
    tranferOFimages(m_stack.layer(), layerOf(Cosmetic::lipstick));
    dropMask(Cosmetic::eyeliner);
    clearLayer(layerOf(Cosmetic::eyeliner));
    paintOf(Cosmetic::eyeliner).colour.reset();
    setPicture(m_eyeLiner.get(), pictureName("%s%d.png", kEyelinerPrefix, m_eyelinerChoice));
}

void makeUp::finishMaskara() {
    m_mascaraInProgress = false;
    moveNodeTo(m_maskara.get(), this, 2);
    tranferOFimages(m_stack.layer(), layerOf(Cosmetic::lipstick));
    moveNodeTo(m_eyeLiner.get(), this, 1);
    dropMask(Cosmetic::mascara);
    clearLayer(layerOf(Cosmetic::mascara));
    paintOf(Cosmetic::mascara).colour.reset();
    setPicture(m_maskara.get(), pictureName("%s%d.png", kMascaraPrefix, m_mascaraChoice));
}

void makeUp::releaseTargets() {
    for (int c = 1; c < static_cast<int>(m_paint.size()); ++c)
        dropMask(static_cast<Cosmetic>(c));
    m_stack.release();
    m_lastFlattened.reset();
    // Previews waiting in the eyeliner and mascara layers.
    for (Cosmetic c : {Cosmetic::eyeliner, Cosmetic::mascara})
        clearLayer(layerOf(c));
}
