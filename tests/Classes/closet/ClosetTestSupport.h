#pragma once

// The closet booted through the whole game: launched headless, entered as the
// main menu enters it, driven by taps at the places a player would touch.

#include "closet/dressUp.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/Utils.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace closet_test {

using Lines = std::vector<std::string>;

inline std::string message(const std::string& name, const std::string& params = "") {
    std::string text = "{\"calling_method_name\":\"" + name + "\"";
    if (!params.empty()) text += ",\"calling_method_params\":" + params;
    return text + "}";
}
inline const std::string kClosetName = "{\"screenName\":\"Closet Screen\"}";

inline dressUp* closetOf(mk::Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<dressUp*>(scene->getChildren()[0]);
}

inline mk::Texture2D* texture(const std::string& file) {
    return mk::TextureCache::instance().addImage(file);
}

inline std::string numbered(const char* prefix, int n) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

class ClosetTest : public ::testing::Test {
public:
    // Launches the game and enters the closet as a fresh scene (the frame
    // that enters it has run: the opening timer counts from there).
    void start(int w = 768, int h = 1024) {
        m_game = std::make_unique<mk::test::GameHarness>(w, h);
        ASSERT_TRUE(m_game->ok());
        m_game->launch();
        m_game->clearRecords();
        enter();
    }
    void enter() {
        mk::Director::getInstance()->replaceScene(dressUp::scene());
        m_game->step(1);
        m_closet = closetOf(m_game->runningScene());
        ASSERT_NE(m_closet, nullptr);
    }
    float W() const { return static_cast<float>(m_game->engine().width()); }
    float H() const { return static_cast<float>(m_game->engine().height()); }

    // A tap at window coordinates (origin bottom left).
    void tapAt(float x, float y) { m_game->tap(x, H() - y); }
    // The middle of category cell k's button, on its own page.
    void tapCategory(int k) {
        const float pageShift = k >= closet::kFirstCellOfPage2 ? Utils::getWidth(768) : 0;
        const mk::Vec2 o = m_closet->getCategoryShelf()->offsetFromIndex(static_cast<unsigned>(k));
        tapAt(o.x - pageShift + Utils::getWidth(78), Utils::getWidth(86));
    }
    void tapItem(unsigned idx) {
        mk::TableView* shelf = m_closet->getItemShelf();
        ASSERT_NE(shelf, nullptr);
        const mk::Size cell = m_closet->tableCellSizeForIndex(shelf, idx);
        const mk::Vec2 at = shelf->offsetFromIndex(idx);
        if (!shelf->cellAtIndex(idx) || shelf->getContentOffset().y + at.y < 0 ||
            shelf->getContentOffset().y + at.y + cell.height > shelf->getViewSize().height) {
            // Bring the cell to the middle of the shelf first, as a drag would.
            shelf->setContentOffset(
                {0, -at.y + 0.5f * (shelf->getViewSize().height - cell.height)});
            m_game->step(1);
        }
        ASSERT_NE(shelf->cellAtIndex(idx), nullptr);
        const float y =
            shelf->getPositionY() + shelf->getContentOffset().y + at.y + 0.5f * cell.height;
        tapAt(shelf->getPositionX() + 0.5f * shelf->getViewSize().width, y);
    }
    void tapButton(mk::MenuItemSprite* item) {
        ASSERT_NE(item, nullptr);
        tapAt(item->getPositionX(), item->getPositionY());
    }
    // The button column's buttons by what they do.
    mk::MenuItemSprite* button(ButtonRole role) const {
        return m_closet->buttonColumn().item(role);
    }
    mk::MenuItemSprite* makeUpButton() const { return button(ButtonRole::MakeUp); }
    mk::MenuItemSprite* spaButton() const { return button(ButtonRole::Spa); }
    mk::MenuItemSprite* backButton() const { return button(ButtonRole::Back); }
    mk::MenuItemSprite* soundButton() const {
        return dynamic_cast<mk::MenuItemSprite*>(
            m_closet->getTopMenu()->getChildByTag(dressUp::kSoundItemTag));
    }
    mk::MenuItemSprite* saveButton() const { return button(ButtonRole::Save); }
    mk::MenuItemSprite* redoButton() const { return button(ButtonRole::Redo); }

    // Every garment layer's picture, in the closet's layer order.
    std::vector<mk::Sprite*> layers() const {
        return {m_closet->getClosetPaint(),    m_closet->getClosetShirt(),
                m_closet->getClosetShoes(),    m_closet->getClosetNeckles(),
                m_closet->getClosetEarRings(), m_closet->getClosetHat(),
                m_closet->getClosetGlass(),    m_closet->getClosetPurse()};
    }
    std::vector<mk::Texture2D*> worn() const {
        std::vector<mk::Texture2D*> t;
        for (mk::Sprite* s : layers())
            t.push_back(s ? s->getTexture() : nullptr);
        return t;
    }

    std::unique_ptr<mk::test::GameHarness> m_game;
    dressUp* m_closet = nullptr;
};

} // namespace closet_test
