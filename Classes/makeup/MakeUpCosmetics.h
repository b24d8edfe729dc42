#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "makeup/BaseStack.h"
#include "makeup/MakeUpCatalogue.h"
#include "makeup/MakeUpChoices.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace mk {
class Layer;
class Node;
} // namespace mk
class CCMask;

// The cosmetics rubbed onto the make-up screen's face. Each chosen colour
// waits, hidden, behind a mask over its drawing layer and shows where the
// brush passes; the next choice finishes it into a result that travels with
// the face (the base stack) from layer to layer. Eyeliner and mascara are
// previews that give way to their whole picture when they are finished.
//
// It holds the five drawing layers (children of the screen, which also holds
// the masks at depth 1), each cosmetic's mask, colour picture and brush, the
// base stack, the last finished result, the cosmetic on the brush and the
// remembered choices.
class MakeUpCosmetics {
public:
    using Cosmetic = makeup::Cosmetic;
    static constexpr int kLayerCount = 5;

    MakeUpCosmetics();
    ~MakeUpCosmetics();
    MakeUpCosmetics(MakeUpCosmetics&&) noexcept;
    MakeUpCosmetics& operator=(MakeUpCosmetics&&) noexcept;

    // Whether finished results are baked into one picture (on) or kept as
    // one picture each, stacked as they come (off). The screen looks the same
    // either way. Read when the stack starts.
    static void setBakingResults(bool bake);
    // Whether the brush points of one finger event are rubbed in one pass
    // (on) or one pass each (off); the same pixels either way.
    static void setStampsInOnePass(bool onePass);

    // The five drawing layers, added to `screen` (eye shade and blush at
    // depth 1, lipstick, eyeliner and mascara at depth 0). Positions are
    // fractions of the window w x h.
    void build(mk::Node* screen, float w, float h);
    // The background and face go into the eye-shade layer: the base stack.
    void startStack(mk::Sprite* background, mk::Sprite* face);

    mk::Layer* layer(int n) const; // 1-5
    mk::Layer* layerOf(Cosmetic cosmetic) const;
    // 1-5 for the layer holding the base stack, 0 when none does.
    int stackLayerNumber() const;
    const BaseStack& stack() const { return *m_stack; }
    BaseStack& stack() { return *m_stack; }
    // The cosmetic the brush paints now.
    Cosmetic active() const { return m_active; }
    CCMask* maskOf(Cosmetic cosmetic) const;
    bool eyelinerInProgress() const { return m_eyelinerInProgress; }
    bool mascaraInProgress() const { return m_mascaraInProgress; }
    mk::Sprite* lastFlattened() const { return m_lastFlattened.get(); }

    // Whether `value` (a shelf cell; n for eye shade and eyeliner) is a new
    // choice, remembered from now on. Only the colour on the brush now is a
    // repeat: another cosmetic chosen in between (or a finished preview)
    // makes it new again.
    bool choose(Cosmetic cosmetic, int value);
    std::string colourFile(Cosmetic cosmetic, int value) const;
    int skinTone() const { return m_choices.skinTone(); }
    void setSkinTone(int tone) { m_choices.setSkinTone(tone); }

    // Setting up a cosmetic's mask for the colour picture `file`. Eyeliner
    // and mascara take the face's eyeliner (and mascara) picture into their
    // layer while the preview lasts.
    void startEyeShade(const std::string& file);
    void startBlush(const std::string& file);
    void startLipStick(const std::string& file);
    void startEyeLiner(const std::string& file, mk::Sprite* eyeLiner);
    void startMaskara(const std::string& file, mk::Sprite* eyeLiner, mk::Sprite* maskara);

    // Moves the base stack (it moves from where it really is).
    void transfer(mk::Node* from, mk::Node* to);
    // Finishes the mask's result into `layer`.
    void finishResult(CCMask* mask, mk::Node* layer);
    // The end of a preview: the face's picture goes back to the screen and
    // takes the whole picture of the chosen colour.
    void finishEyeLiner(mk::Sprite* eyeLiner);
    void finishMaskara(mk::Sprite* eyeLiner, mk::Sprite* maskara);

    // Her face takes the picture `facePicture` (another skin tone): the face
    // sprite shows it, and the baked results and the masks, which hold copies
    // of her face as it was, get the new skin where the old one shows.
    void changeSkin(mk::Sprite* background, mk::Sprite* face, const std::string& facePicture);

    // Rubs the active cosmetic's mask with the brush at each point.
    void rub(const std::vector<mk::Vec2>& brush);

    // Lets go of every render target and mask now (a screen nobody will see
    // again), while the layers still hold them.
    void release();

private:
    struct Paint {
        mk::RefPtr<CCMask> mask;
        mk::RefPtr<mk::Sprite> colour;
        mk::RefPtr<mk::Sprite> brush;
    };

    Paint& paintOf(Cosmetic cosmetic) { return m_paint[static_cast<std::size_t>(cosmetic)]; }
    void moveNodeTo(mk::Node* node, mk::Node* parent, int depth);
    // Removes a layer's children, except the base stack if it is there.
    void clearLayer(mk::Node* layer);
    void newColourSprite(Cosmetic cosmetic, const std::string& file);
    void addColourSprite(Cosmetic cosmetic);
    void createMask(Cosmetic cosmetic);
    void startMask(Cosmetic cosmetic);
    void finishInto(Cosmetic cosmetic, mk::Node* layer);
    void finishOthersInto(Cosmetic was, mk::Node* layer);
    void stackInto(Cosmetic cosmetic);
    void dropMask(Cosmetic cosmetic);
    void forgetBakedResult();

    mk::Node* m_screen = nullptr;
    float m_w = 0, m_h = 0;
    std::array<mk::Layer*, kLayerCount> m_layers{}; // children of the screen
    std::array<Paint, 6> m_paint;
    std::unique_ptr<BaseStack> m_stack;
    mk::RefPtr<mk::Sprite> m_lastFlattened;
    Cosmetic m_active = Cosmetic::none;
    bool m_firstCosmetic = false;
    bool m_eyelinerInProgress = false;
    bool m_mascaraInProgress = false;
    // The face's eyeliner picture once a preview has given it back to the
    // screen (owned by the screen).
    mk::Node* m_finishedLiner = nullptr;
    MakeUpChoices m_choices;
};
