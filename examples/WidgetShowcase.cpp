/*
 * Puts labels, a menu, two tables, a swipe recogniser and a particle spray on one layer, which is
 * also data source and delegate for both tables. init() stores the window size first, because
 * positions, cell sizes and button pictures derive from it. The tables then call back for counts,
 * sizes and cells, and the layer tells them apart by comparing with m_strip. Taps and swipes
 * report through say() to the status label.
 */
#include "examples/WidgetShowcase.h"

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/input/InputLayer.h"
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace examples {
namespace {

using namespace mk;

// A rounded rectangle with a darker rim, or a soft disc when `disc`.
Texture2D* makePicture(int w, int h, Color4B fill, bool disc = false) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Neither radius exceeds half the shorter side, so the bounds given to clamp() below stay in
    // order.
    const float r = disc ? std::min(w, h) / 2.0f : std::min(w, h) * 0.2f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // (cx, cy) is the nearest point of the rectangle inset by r, and d the distance to it.
            // With 100x50 and r = 10, pixel (2, 2) has d of about 10.6 and is transparent, while
            // (0, 25) has 9.5 and is opaque.
            const float cx = std::clamp(x + 0.5f, r, w - r);
            const float cy = std::clamp(y + 0.5f, r, h - r);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The half pixel spreads the edge over one pixel of distance and so smooths it.
            float alpha = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            // The factor keeps the middle solid: alpha passes 1 out to 0.375 of the radius, and
            // the clamp at the end cuts the excess.
            if (disc) alpha *= std::clamp(1.0f - d / r, 0.0f, 1.0f) * 1.6f;
            const bool rim = !disc && (d > r - 3 || x < 3 || y < 3 || x >= w - 3 || y >= h - 3);
            const float shade = rim ? 0.6f : 1.0f;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(fill.r * shade);
            p[1] = static_cast<std::uint8_t>(fill.g * shade);
            p[2] = static_cast<std::uint8_t>(fill.b * shade);
            p[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * fill.a);
        }
    }
    return Texture2D::createWithRGBA(w, h, px.data());
}

Sprite* pictureSprite(int w, int h, Color4B fill) {
    Sprite* s = Sprite::createWithTexture(makePicture(w, h, fill));
    // Without a texture the sprite has no size of its own, so it is set by hand and the layout
    // still holds.
    if (s && !s->getTexture())
        s->setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    return s;
}

Color4B cellColour(unsigned i) {
    static const Color4B palette[] = {{240, 120, 160, 255}, {120, 190, 240, 255},
                                      {250, 200, 90, 255},  {150, 220, 140, 255},
                                      {190, 150, 240, 255}, {250, 150, 100, 255}};
    // The colours repeat after six cells: index 7 looks like index 1.
    return palette[i % 6];
}

class ShowcaseLayer : public InputLayer, public TableViewDataSource, public TableViewDelegate {
public:
    static ShowcaseLayer* create() { return mk::create<ShowcaseLayer>(); }

    bool init() override;

    unsigned int numberOfCellsInTableView(TableView* table) override {
        // A table that is not the strip counts as the list, here and in the other callbacks.
        return table == m_strip ? 8 : 12;
    }
    Size cellSizeForTable(TableView* table) override {
        return table == m_strip ? Size(m_w * 0.3f, m_h * 0.16f) : Size(m_w * 0.3f, m_h * 0.08f);
    }
    Size tableCellSizeForIndex(TableView* table, unsigned idx) override {
        Size s = cellSizeForTable(table);
        // Strip cells differ in width, so per-index sizes show.
        if (table == m_strip) s.width *= (idx % 2 == 0) ? 1.0f : 0.7f;
        return s;
    }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        say(std::string(table == m_strip ? "Strip" : "List") + " cell " +
            std::to_string(cell->getIdx()) + " tapped");
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        // Tag 1 is the picture that tableCellAtIndex() puts into the cell, so the number on it
        // keeps its size.
        if (Node* p = cell->getChildByTag(1)) p->setScale(0.95f);
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        if (Node* p = cell->getChildByTag(1)) p->setScale(1.0f);
    }
    void keyBackClicked() override { Director::getInstance()->end(); }

private:
    friend struct mk::detail::Creator;
    ShowcaseLayer() = default;
    void say(const std::string& text) {
        // The check lets say() be called before init() has made the label.
        if (m_status) m_status->setString(text);
    }
    void addMenu();
    void addSpray();

    float m_w = 0, m_h = 0;
    TableView* m_strip = nullptr;
    TableView* m_list = nullptr;
    LabelTTF* m_status = nullptr;
    ParticleSystemQuad* m_spray = nullptr;
    int m_count = 0;
};

bool ShowcaseLayer::init() {
    if (!InputLayer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    Sprite* backdrop = pictureSprite(8, 8, {40, 34, 60, 255});
    // A tiny picture is enough for the backdrop, as it is stretched to the window.
    backdrop->setScale(m_w / 8, m_h / 8);
    backdrop->setPosition(m_w / 2, m_h / 2);
    addChild(backdrop, -10);

    LabelTTF* title = LabelTTF::create("Widget showcase", "bold", std::round(m_h * 0.035f));
    title->setPosition(m_w / 2, m_h * 0.95f);
    addChild(title, 1);

    // The fixed box keeps the messages centred in the same place and gives long ones a width to
    // wrap at.
    m_status = LabelTTF::create("Tap a button or a cell, or swipe", "", std::round(m_h * 0.022f),
                                Size(m_w * 0.9f, m_h * 0.07f), TextHAlignment::Center);
    m_status->setColor({255, 230, 150});
    m_status->setPosition(m_w / 2, m_h * 0.88f);
    addChild(m_status, 1);

    addMenu();

    m_strip = TableView::create(this, Size(m_w, m_h * 0.16f));
    m_strip->setDirection(ScrollViewDirection::Horizontal);
    m_strip->setPosition(0, m_h * 0.55f);
    addChild(m_strip, 2);
    // Loaded only after m_strip is assigned and its direction set: the callbacks know the table by
    // that pointer, and would give the list's values for it before then.
    m_strip->reloadData();

    m_list = TableView::create(this, Size(m_w * 0.3f, m_h * 0.4f));
    m_list->setDirection(ScrollViewDirection::Vertical);
    m_list->setVerticalFillOrder(VerticalFillOrder::TopDown);
    m_list->setPosition(m_w * 0.65f, m_h * 0.08f);
    addChild(m_list, 2);
    m_list->reloadData();

    SwipeGestureRecognizer* swipe = SwipeGestureRecognizer::create();
    swipe->setDirection(SwipeGestureRecognizer::DirectionLeft |
                        SwipeGestureRecognizer::DirectionRight);
    swipe->setCancelsTouchesInView(true);
    // The recogniser accepts two directions, so the callback asks which one occurred; whatever is
    // not left must be right.
    swipe->setTarget([this](Swipe* s) {
        say(s->getDirection() == SwipeGestureRecognizer::DirectionLeft ? "Swiped left"
                                                                       : "Swiped right");
    });
    addChild(swipe);

    addSpray();
    return true;
}

void ShowcaseLayer::addMenu() {
    const int bw = static_cast<int>(m_w * 0.28f), bh = static_cast<int>(m_h * 0.07f);
    // Builds a button from two pictures of equal size, the pressed one at half brightness, with a
    // caption on top.
    auto button = [&](const char* text, Color4B colour, MenuItem::Callback action) {
        MenuItemSprite* item =
            MenuItemSprite::create(pictureSprite(bw, bh, colour),
                                   pictureSprite(bw, bh,
                                                 {static_cast<std::uint8_t>(colour.r / 2),
                                                  static_cast<std::uint8_t>(colour.g / 2),
                                                  static_cast<std::uint8_t>(colour.b / 2), 255}),
                                   std::move(action));
        LabelTTF* label = LabelTTF::create(text, "bold", std::round(bh * 0.4f));
        label->setColor({40, 30, 50});
        // Relative to the item's lower left corner, so this is the middle of the button.
        label->setPosition(bw / 2.0f, bh / 2.0f);
        item->addChild(label, 1);
        return item;
    };
    MenuItemSprite* spray = button("Spray", {120, 200, 250, 255}, [this](Ref*) {
        // Read when the button is tapped: init() calls addSpray() after addMenu(), so the pointer
        // is still null while the menu is being built.
        if (!m_spray) return;
        if (m_spray->isActive()) {
            m_spray->stopSystem();
            say("Spray stopped");
        } else {
            m_spray->resetSystem();
            say("Spray on");
        }
    });
    // The count is raised before it is shown, so the first tap says 1.
    MenuItemSprite* count = button("Count", {250, 170, 200, 255},
                                   [this](Ref*) { say("Counted " + std::to_string(++m_count)); });
    spray->setPosition(m_w * 0.25f, m_h * 0.78f);
    count->setPosition(m_w * 0.75f, m_h * 0.78f);
    count->setTag(10);
    Menu* menu = Menu::create(spray, count);
    // With the menu at the origin, the positions of its items are window coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 3);
}

void ShowcaseLayer::addSpray() {
    if (files::exists(files::fullPathForFilename("spa/shower.plist")))
        m_spray = ParticleSystemQuad::create("spa/shower.plist");
    // Reached both when the file is absent and when no system could be made from it.
    if (!m_spray) {
        ParticleConfig c;
        c.maxParticles = 150;
        // 120 a second with an average life of 1.2 seconds makes about 144 alive at once, just
        // within the maximum of 150.
        c.emissionRate = 120;
        c.life = 1.2f;
        c.lifeVar = 0.3f;
        c.angle = 90;
        c.angleVar = 25;
        // With the gravity below, a drop sent straight up at this speed peaks after 0.7 seconds,
        // about 0.12 of the window height up, and falls for the rest of its life.
        c.speed = m_h * 0.35f;
        c.speedVar = m_h * 0.08f;
        c.gravity = {0, -m_h * 0.5f};
        c.startSize = 16;
        c.startSizeVar = 6;
        c.endSize = 6;
        c.startColor = {0.7f, 0.85f, 1, 1};
        // Ending at alpha 0 makes the drops fade out instead of vanishing.
        c.endColor = {0.5f, 0.7f, 1, 0};
        m_spray = ParticleSystemQuad::createWithConfig(
            c, makePicture(16, 16, {255, 255, 255, 255}, true));
    }
    if (!m_spray) return;
    m_spray->setPosition(m_w * 0.3f, m_h * 0.35f);
    addChild(m_spray, 4, 100);
}

TableViewCell* ShowcaseLayer::tableCellAtIndex(TableView* table, unsigned idx) {
    // The picture and number are added afresh on each call, so the cell must come without
    // children.
    TableViewCell* cell = emptyCell(table);
    // The same size that the table is told for this index, so the contents sit in the middle of
    // narrow strip cells too.
    const Size size = tableCellSizeForIndex(table, idx);
    // Ten pixels less leaves a margin of five on each side; the minimum of 8 keeps the picture's
    // size positive in a very small window.
    const int w = std::max(8, static_cast<int>(size.width - 10));
    const int h = std::max(8, static_cast<int>(size.height - 10));
    Sprite* picture = pictureSprite(w, h, cellColour(idx));
    picture->setPosition(size.width / 2, size.height / 2);
    // The highlight callbacks find the picture by this tag.
    picture->setTag(1);
    cell->addChild(picture);
    LabelTTF* number = LabelTTF::create(std::to_string(idx), "bold", std::round(h * 0.45f));
    number->setColor({40, 30, 50});
    number->setPosition(size.width / 2, size.height / 2);
    cell->addChild(number, 1);
    return cell;
}

} // namespace

mk::Scene* createWidgetShowcaseScene() {
    mk::Scene* scene = mk::Scene::create();
    if (!scene) return nullptr;
    // If the layer fails to start, the caller gets an empty scene rather than null.
    if (mk::Layer* layer = ShowcaseLayer::create()) scene->addChild(layer);
    return scene;
}

} // namespace examples
