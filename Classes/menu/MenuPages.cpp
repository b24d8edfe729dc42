#include "menu/MenuPages.h"

#include "shell/ScreenLifecycle.h"
#include "shell/ScreenTable.h"
#include "shell/Utils.h"

#include <functional>

namespace {

// One card's glide along the strip, and how long it takes.
constexpr float kCardWidth = 500;
constexpr float kGlideSeconds = 0.7f;

} // namespace

void MenuPages::addSwipeAndStrip(mk::Node* screen, mk::TableViewDataSource* source,
                                 mk::TableViewDelegate* delegate, float h) {
    m_swipe->setDirection(mk::SwipeGestureRecognizer::DirectionLeft |
                          mk::SwipeGestureRecognizer::DirectionRight);
    m_swipe->setCancelsTouchesInView(true);
    screen->addChild(m_swipe);

    m_table = mk::TableView::create(source, mk::Size(Utils::getWidth(768), Utils::getHeight(700)));
    m_table->setDelegate(delegate);
    m_table->setAnchorPoint({0.5f, 0.5f});
    m_table->setDirection(mk::ScrollViewDirection::Horizontal);
    m_table->setPosition(0, (Utils::isTallDevice() ? 0.3f : 0.23f) * h);
    // 1: cell y positions are not mirrored, the cells sit on the table's bottom edge.
    m_table->setVerticalFillOrder(1);
    screen->addChild(m_table, 4);
    m_table->reloadData();
}

void MenuPages::touchBegan(float x) {
    if (!m_table) return;
    m_touchStartX = x;
    m_swipeDone = false;
    m_startOffset = m_table->getContentOffset().x;
}

void MenuPages::touchMoved(float x) {
    m_lastTouchX = x;
}

void MenuPages::touchEnded(float x) {
    if (!m_table) return;
    m_lastTouchX = x;
    if (!m_swipeDone)
        m_table->setContentOffset(mk::Vec2(m_startOffset, m_table->getContentOffset().y), true);
}

void MenuPages::swiped() {
    if (!m_table) return;
    const float y = m_table->getContentOffset().y;
    if (m_touchStartX < m_lastTouchX) {
        // The finger moved right: back towards the spa card.
        if (m_page == kFirstPage) return;
        m_swipeDone = true;
        --m_page;
        m_table->setContentOffsetInDuration(
            mk::Vec2(m_startOffset + Utils::getWidth(kCardWidth), y), kGlideSeconds);
    } else {
        // One page a card.
        if (m_page >= static_cast<int>(screen_table::menuEntries().size())) return;
        m_swipeDone = true;
        ++m_page;
        m_table->setContentOffsetInDuration(
            mk::Vec2(m_startOffset - Utils::getWidth(kCardWidth), y), kGlideSeconds);
    }
}

void MenuPages::unhook() const {
    unhookTable(m_table);
    if (m_swipe) m_swipe->setTarget(std::function<void(mk::Swipe*)>());
}
