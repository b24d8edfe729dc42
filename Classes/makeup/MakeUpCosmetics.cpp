/*
 * Paints cosmetics onto the face: a brush reveals a hidden colour picture through a mask, and a
 * finished mask becomes a picture that joins the BaseStack carrying the background and face. build
 * and startStack come first; choose then tells whether a set-up is needed, a start method moves
 * the stack to the cosmetic's layer and puts up a mask, and rub paints through the mask of
 * m_active. Eyeliner and mascara are previews, whose strokes are thrown away at the end in favour
 * of a whole picture in the last colour.
 */
#include "makeup/MakeUpCosmetics.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "makeup/MakeUpPictures.h"
#include "makeup/SkinRetone.h"
#include "masks/CCMask.h"
#include "shell/Utils.h"

namespace {

// Shared by every instance. Baking is read once, in startStack, so a later change does not reach a
// stack already started; the stamp setting is read at each rub.
bool s_bakeResults = true;
bool s_stampsInOnePass = true;

struct CosmeticLook {
    int layer;  // 1-5
    float x, y; // fractions of the window
};

// The layer number is 1-based and 0 stands for no layer, which layer() turns into null. The y
// fraction is not used directly: newColourSprite passes it through faceOverlayY.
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

} // namespace

// The other methods use the stack without a null check, so it exists from construction on. Moving
// the object hands the stack over; the moved-from object may then only be destroyed or assigned
// to.
MakeUpCosmetics::MakeUpCosmetics() : m_stack(std::make_unique<BaseStack>()) {}
MakeUpCosmetics::~MakeUpCosmetics() = default;
MakeUpCosmetics::MakeUpCosmetics(MakeUpCosmetics&&) noexcept = default;
MakeUpCosmetics& MakeUpCosmetics::operator=(MakeUpCosmetics&&) noexcept = default;

void MakeUpCosmetics::setBakingResults(bool bake) {
    s_bakeResults = bake;
}

void MakeUpCosmetics::setStampsInOnePass(bool onePass) {
    s_stampsInOnePass = onePass;
}

void MakeUpCosmetics::build(mk::Node* screen, float w, float h) {
    m_screen = screen;
    m_w = w;
    m_h = h;
    // Entry i is the depth of layer i + 1: the eye-shade and blush layers are drawn above the
    // other three.
    constexpr int kLayerDepths[kLayerCount] = {1, 1, 0, 0, 0};
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        m_layers[i] = mk::Layer::create();
        if (m_screen) m_screen->addChild(m_layers[i], kLayerDepths[i]);
    }
}

// Needs build first, since the stack starts in the eye-shade layer.
void MakeUpCosmetics::startStack(mk::Sprite* background, mk::Sprite* face) {
    m_stack->start(m_layers[0], background, face, s_bakeResults);
}

mk::Layer* MakeUpCosmetics::layer(int n) const {
    return n >= 1 && n <= kLayerCount ? m_layers[static_cast<std::size_t>(n - 1)] : nullptr;
}

mk::Layer* MakeUpCosmetics::layerOf(Cosmetic cosmetic) const {
    return layer(lookOf(cosmetic).layer);
}

int MakeUpCosmetics::stackLayerNumber() const {
    // The null test matters before the layers or the stack exist: two null pointers would
    // otherwise match and report layer 1.
    for (int n = 1; n <= kLayerCount; ++n)
        if (layer(n) && layer(n) == m_stack->layer()) return n;
    return 0;
}

CCMask* MakeUpCosmetics::maskOf(Cosmetic cosmetic) const {
    return cosmetic == Cosmetic::none ? nullptr
                                      : m_paint[static_cast<std::size_t>(cosmetic)].mask.get();
}

namespace {

// The room and her face alone, as the window shows them (RGBA, top row first).
std::vector<std::uint8_t> roomAndFace(mk::Sprite* background, mk::Sprite* face, float w, float h) {
    // Drawn off screen by visiting the sprites directly, because baking takes both out of the node
    // tree. The caller must therefore still hold them. An empty result means there was no target
    // to draw into.
    mk::RefPtr<mk::RenderTexture> look =
        mk::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    if (!look) return {};
    look->beginWithClear(0, 0, 0, 0);
    if (background) background->visit();
    if (face) face->visit();
    look->end();
    return look->readPixels();
}

} // namespace

// Swaps the face's picture and carries the change into pictures that already have the old skin
// drawn in. The baked target and the masks' targets hold pixels, not the face sprite, so a new
// picture on the sprite alone would not reach them. The room and face are drawn before and after
// the swap, and retoneTarget gets both to work from.
void MakeUpCosmetics::changeSkin(mk::Sprite* background, mk::Sprite* face,
                                 const std::string& facePicture) {
    std::vector<mk::RenderTexture*> copies;
    if (mk::RenderTexture* baked = m_stack->bakedTarget()) copies.push_back(baked);
    for (const Paint& paint : m_paint)
        if (paint.mask && paint.mask->target()) copies.push_back(paint.mask->target());
    // Results not yet baked are not in the list of copies, so they are only reported.
    if (m_stack->pendingResults() > 0)
        mk::log("makeUp: %zu results beside a preview keep the old skin under them",
                m_stack->pendingResults());
    // This must be drawn before setPicture, while the sprite still has the old skin. With no
    // copies to change, the drawing and reading back are skipped.
    const std::vector<std::uint8_t> before =
        copies.empty() ? std::vector<std::uint8_t>{} : roomAndFace(background, face, m_w, m_h);
    makeup::setPicture(face, facePicture);
    // The face has its new picture by now even when the copies cannot be retoned.
    if (copies.empty() || before.empty()) return;
    const std::vector<std::uint8_t> after = roomAndFace(background, face, m_w, m_h);
    for (mk::RenderTexture* copy : copies)
        retoneTarget(copy, before, after);
}

// Returns false only when the same colour of the active cosmetic still has its mask, so rubbing
// can simply go on. If the mask was finished, dropped or could not be made, the same colour
// returns true and can be set up again. m_active does not change here but in startMask.
bool MakeUpCosmetics::choose(Cosmetic cosmetic, int value) {
    if (m_active == cosmetic && maskOf(cosmetic) && m_choices.isRemembered(cosmetic, value))
        return false;
    m_choices.remember(cosmetic, value);
    return true;
}

std::string MakeUpCosmetics::colourFile(Cosmetic cosmetic, int value) const {
    return m_choices.colourFile(cosmetic, value);
}

// --- the steps the set-ups share ---------------------------------------------------

void MakeUpCosmetics::moveNodeTo(mk::Node* node, mk::Node* parent, int depth) {
    if (!node || !parent) return;
    // Removing the node could drop its last reference, so it is held until the new parent has it.
    mk::RefPtr<mk::Node> keep(node);
    if (node->getParent()) node->getParent()->removeChild(node, true);
    parent->addChild(node, depth);
}

// Removes what the layer holds except the face stack and its results, which may be in this layer
// at the time.
void MakeUpCosmetics::clearLayer(mk::Node* layer) {
    if (!layer) return;
    m_stack->dropPreviews(layer);
    // A copy of the list, because removeChild changes the original during the loop.
    const std::vector<mk::Node*> children = layer->getChildren();
    for (mk::Node* child : children)
        if (!m_stack->holds(child)) layer->removeChild(child, true);
}

// Replaces the cosmetic's brush and colour sprite but does not show the colour yet;
// addColourSprite does that, so each set-up can choose its place in the drawing order. If the file
// does not load, the colour stays null and the later steps allow for it.
void MakeUpCosmetics::newColourSprite(Cosmetic cosmetic, const std::string& file) {
    Paint& paint = paintOf(cosmetic);
    // Holds the old texture past its sprite, so there is still something to hand to the cache
    // below.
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
    colour->setPosition(look.x * m_w, makeup::faceOverlayY(look.y, m_w, m_h));
    paint.colour = colour;
}

void MakeUpCosmetics::addColourSprite(Cosmetic cosmetic) {
    Paint& paint = paintOf(cosmetic);
    if (paint.colour) layerOf(cosmetic)->addChild(paint.colour.get(), 0);
}

void MakeUpCosmetics::createMask(Cosmetic cosmetic) {
    // A mask still there is an eyeliner or mascara preview that another
    // cosmetic interrupted and whose layer was just cleared: it goes with its
    // preview instead of staying on the face for good.
    dropMask(cosmetic);
    Paint& paint = paintOf(cosmetic);
    // The mask is made from the cosmetic's layer, so the set-ups move the stack there before this
    // call.
    CCMask* mask = CCMask::createMaskForObject(layerOf(cosmetic), paint.brush.get());
    if (!mask) {
        mk::log("makeUp: no mask for the colour; nothing will be rubbed on");
        // With no mask, rub does nothing and choose asks for a new set-up next time.
        paint.mask.reset();
        return;
    }
    if (m_screen) m_screen->addChild(mask, 1);
    paint.mask = mask;
    // A finished eyeliner stays over what the brush reveals (the mask holds
    // the layer without it), just as it stays over the result once finished.
    if (m_finishedLiner && m_finishedLiner->getParent() == m_screen)
        moveNodeTo(m_finishedLiner, m_screen, 1);
}

// The last step of each set-up. m_active must keep the previous cosmetic until here, because
// finishResult reads it to tell a preview from a result. Set earlier, a blush finished while
// eyeliner starts would be added as an eyeliner preview and lost with it.
void MakeUpCosmetics::startMask(Cosmetic cosmetic) {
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
    m_stack->settle();
    forgetBakedResult();
}

// Takes the mask out of its slot before finishing it, so a second call finds nothing and cannot
// add the same result twice. The local reference keeps the mask alive when it leaves its parent.
void MakeUpCosmetics::finishInto(Cosmetic cosmetic, mk::Node* layer) {
    Paint& paint = paintOf(cosmetic);
    if (!paint.mask) return; // finished already: nothing to take
    mk::RefPtr<CCMask> mask = paint.mask;
    paint.mask.reset();
    finishResult(mask.get(), layer);
}

// Eyeliner and mascara are left out on purpose of this chain: their masks do not become part of
// the face, and dropMask ends them.
void MakeUpCosmetics::finishOthersInto(Cosmetic was, mk::Node* layer) {
    if (was == Cosmetic::eyeShade)
        finishInto(Cosmetic::eyeShade, layer);
    else if (was == Cosmetic::blush)
        finishInto(Cosmetic::blush, layer);
    else if (was == Cosmetic::lipstick)
        finishInto(Cosmetic::lipstick, layer);
}

void MakeUpCosmetics::stackInto(Cosmetic cosmetic) {
    // From wherever the face really is, not from where the last cosmetic
    // suggests it should be.
    transfer(m_stack->layer(), layerOf(cosmetic));
}

// `from` serves only the log message; the stack always leaves the layer it is really in.
void MakeUpCosmetics::transfer(mk::Node* from, mk::Node* to) {
    if (from != m_stack->layer())
        mk::log("makeUp: the face is not in the layer it is moved from; moved from its own");
    m_stack->moveTo(to);
}

// Turns a mask into a plain picture and hands it to the stack, either as a preview or as a lasting
// result. With no layer given, the mask still goes and its picture is let go.
void MakeUpCosmetics::finishResult(CCMask* mask, mk::Node* layer) {
    if (!mask) return;
    // The result outlives its mask: held here, not only by the mask's target.
    mk::RefPtr<mk::Sprite> result = mask->getMaskedObject();
    if (mask->getParent()) mask->getParent()->removeChild(mask, true);
    if (!result || !layer) return;
    m_lastFlattened = result;
    // The result is as large as the window, so it is centred there and not at the cosmetic's own
    // position.
    result->setPosition(0.5f * m_w, 0.5f * m_h);
    if (m_active == Cosmetic::eyeliner || m_active == Cosmetic::mascara) {
        // A preview of another colour: dropped when the preview finishes.
        m_stack->addPreview(result.get(), layer);
    } else {
        // addResult puts the picture into the stack's own layer, so the stack has to be in the
        // target layer first.
        if (layer != m_stack->layer()) m_stack->moveTo(layer);
        m_stack->addResult(result.get());
    }
    forgetBakedResult();
}

void MakeUpCosmetics::forgetBakedResult() {
    // Once baked, the result is in the face's picture and nothing shows or
    // reads the sprite: its window-sized texture is not kept for nothing.
    if (m_lastFlattened && !m_lastFlattened->getParent()) m_lastFlattened.reset();
}

// --- the set-ups ------------------------------------------------------------------

void MakeUpCosmetics::startEyeShade(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::eyeShade);
    // The stack goes in before the colour sprite: both are at depth 0, where the later child is
    // drawn on top.
    stackInto(Cosmetic::eyeShade);
    newColourSprite(Cosmetic::eyeShade, file);
    // The colour is added before the old result, so that result waits behind a visible sprite and
    // is not baked until startMask hides the colour.
    addColourSprite(Cosmetic::eyeShade);
    if (was == Cosmetic::blush)
        finishInto(Cosmetic::blush, layer);
    else if (was == Cosmetic::lipstick)
        finishInto(Cosmetic::lipstick, layer);
    if (was == Cosmetic::eyeShade) finishInto(Cosmetic::eyeShade, layer);
    createMask(Cosmetic::eyeShade);
    startMask(Cosmetic::eyeShade);
}

void MakeUpCosmetics::startBlush(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::blush);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::blush);
    newColourSprite(Cosmetic::blush, file);
    // An earlier blush is finished before the new colour is added, so it lands right behind the
    // stack and can be baked at once. Eye shade or lipstick finished further down lands behind the
    // colour and waits for startMask.
    if (was == Cosmetic::blush) finishInto(Cosmetic::blush, layer);
    addColourSprite(Cosmetic::blush);
    createMask(Cosmetic::blush);
    if (was == Cosmetic::eyeShade)
        finishInto(Cosmetic::eyeShade, layer);
    else if (was == Cosmetic::lipstick)
        finishInto(Cosmetic::lipstick, layer);
    startMask(Cosmetic::blush);
}

// Takes the same steps in the same order as startBlush, in the lipstick layer.
void MakeUpCosmetics::startLipStick(const std::string& file) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::lipstick);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::lipstick);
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

void MakeUpCosmetics::startEyeLiner(const std::string& file, mk::Sprite* eyeLiner) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::eyeliner);
    // Leftovers of an interrupted preview go before the stack arrives. When only the colour
    // changes, the layer is kept, because the earlier colours are still part of the preview.
    if (was != Cosmetic::eyeliner) clearLayer(layer);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::eyeliner);
    newColourSprite(Cosmetic::eyeliner, file);
    // m_active is still eyeliner here, so finishResult files the earlier colour as a preview at
    // depth 3 and not as part of the face.
    if (was == Cosmetic::eyeliner && m_eyelinerInProgress) finishInto(Cosmetic::eyeliner, layer);
    // The flag stays set until finishEyeLiner, so the whole eyeliner picture is moved in for the
    // first colour only. It comes after the stack and is therefore drawn over the face.
    if (!m_eyelinerInProgress) {
        m_eyelinerInProgress = true;
        moveNodeTo(eyeLiner, layer, 0);
    }
    addColourSprite(Cosmetic::eyeliner);
    createMask(Cosmetic::eyeliner);
    finishOthersInto(was, layer);
    startMask(Cosmetic::eyeliner);
}

// Works like startEyeLiner, but brings two pictures into the layer.
void MakeUpCosmetics::startMaskara(const std::string& file, mk::Sprite* eyeLiner,
                                   mk::Sprite* maskara) {
    const Cosmetic was = m_active;
    mk::Layer* layer = layerOf(Cosmetic::mascara);
    if (was != Cosmetic::mascara) clearLayer(layer);
    if (was == Cosmetic::eyeShade || !m_firstCosmetic) m_firstCosmetic = true;
    stackInto(Cosmetic::mascara);
    newColourSprite(Cosmetic::mascara, file);
    if (was == Cosmetic::mascara && m_mascaraInProgress) finishInto(Cosmetic::mascara, layer);
    if (!m_mascaraInProgress) {
        m_mascaraInProgress = true;
        // Eyeliner first, mascara second: at equal depth this order keeps the mascara on top.
        moveNodeTo(eyeLiner, layer, 0);
        moveNodeTo(maskara, layer, 0);
    }
    addColourSprite(Cosmetic::mascara);
    createMask(Cosmetic::mascara);
    finishOthersInto(was, layer);
    startMask(Cosmetic::mascara);
}

// --- the end of a preview ---------------------------------------------------------

void MakeUpCosmetics::dropMask(Cosmetic cosmetic) {
    Paint& paint = paintOf(cosmetic);
    if (paint.mask && paint.mask->getParent() && m_screen)
        m_screen->removeChild(paint.mask.get(), true);
    paint.mask.reset();
}

// Ends the preview by throwing away its mask and earlier colours and showing the whole eyeliner
// picture in the last chosen colour, however much was rubbed. m_active stays eyeliner, but without
// a mask rub has no effect.
void MakeUpCosmetics::finishEyeLiner(mk::Sprite* eyeLiner) {
    m_eyelinerInProgress = false;
    // The picture must leave the layer before clearLayer, which would remove it with the rest of
    // the preview.
    moveNodeTo(eyeLiner, m_screen, 1);
    m_finishedLiner = eyeLiner;
    // The face returns to the lipstick layer, and moving the stack also drops the baked previews.
    transfer(m_stack->layer(), layerOf(Cosmetic::lipstick));
    dropMask(Cosmetic::eyeliner);
    clearLayer(layerOf(Cosmetic::eyeliner));
    paintOf(Cosmetic::eyeliner).colour.reset();
    makeup::setPicture(eyeLiner, m_choices.eyelinerPicture());
}

void MakeUpCosmetics::finishMaskara(mk::Sprite* eyeLiner, mk::Sprite* maskara) {
    m_mascaraInProgress = false;
    // Depth 2 keeps the mascara above the masks at depth 1. The eyeliner shares depth 1 with them,
    // which is why createMask has to put it back on top each time.
    moveNodeTo(maskara, m_screen, 2);
    transfer(m_stack->layer(), layerOf(Cosmetic::lipstick));
    moveNodeTo(eyeLiner, m_screen, 1);
    m_finishedLiner = eyeLiner;
    dropMask(Cosmetic::mascara);
    clearLayer(layerOf(Cosmetic::mascara));
    paintOf(Cosmetic::mascara).colour.reset();
    // Only the mascara gets a new picture; the eyeliner keeps the one it has.
    makeup::setPicture(maskara, m_choices.mascaraPicture());
}

void MakeUpCosmetics::rub(const std::vector<mk::Vec2>& brush) {
    // Only a cosmetic whose mask is there paints (a finished eyeliner's is gone).
    CCMask* mask = maskOf(m_active);
    if (!mask) return;
    // For 12 brush positions, the first way makes one call with all of them, the second moves the
    // mask sprite and redraws 12 times.
    if (s_stampsInOnePass)
        mask->reDrawMaskAt(brush);
    else
        for (const mk::Vec2& at : brush) {
            mask->maskSprite()->setPosition(at);
            mask->reDrawMask();
        }
}

// For a screen that will not be shown again: once results are baked, the face exists in the stack
// only as the baked picture, and that goes too.
void MakeUpCosmetics::release() {
    // Starts at 1 because slot 0 belongs to Cosmetic::none, which has no mask.
    for (int c = 1; c < static_cast<int>(m_paint.size()); ++c)
        dropMask(static_cast<Cosmetic>(c));
    m_stack->release();
    m_lastFlattened.reset();
    // Previews waiting in the eyeliner and mascara layers.
    for (Cosmetic c : {Cosmetic::eyeliner, Cosmetic::mascara})
        clearLayer(layerOf(c));
}
