#pragma once

#include "engine/scene/Action.h"

#include <cstdint>

namespace mk {

// Changes the target's opacity from what it is at the start to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    friend struct detail::Creator;
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}
    std::uint8_t m_to;
    std::uint8_t m_from = 255;
};

// Fades to fully opaque (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

private:
    friend struct detail::Creator;
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to fully transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

private:
    friend struct detail::Creator;
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace mk
