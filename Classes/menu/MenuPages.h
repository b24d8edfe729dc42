#pragma once

#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/ui/TableView.h"

namespace mk {
class Node;
} // namespace mk

// The main menu's strip of screen cards and its paging: a swipe glides the
// strip one card on (never before the first or past the last), and a drag that
// was no swipe glides back to where it began.
class MenuPages {
public:
    static constexpr int kFirstPage = 1;

    // Adds the swipe recogniser (calling `swiped` on `screen`) and the strip
    // (with its data source and delegate) to `screen`.
    template <class Screen> void build(Screen* screen, void (Screen::*swiped)(mk::Ref*), float h) {
        m_swipe = mk::SwipeGestureRecognizer::create();
        m_swipe->setTarget(screen, swiped);
        addSwipeAndStrip(screen, screen, screen, h);
    }

    // The first touch of each set: where it began, where it is now, where it
    // lifted.
    void touchBegan(float x);
    void touchMoved(float x);
    void touchEnded(float x);
    // The recogniser saw a swipe of the touch under way.
    void swiped();

    mk::TableView* table() const { return m_table; }
    mk::SwipeGestureRecognizer* swipe() const { return m_swipe; }
    int page() const { return m_page; }
    // The strip and the recogniser stop calling back into the screen.
    void unhook() const;

private:
    void addSwipeAndStrip(mk::Node* screen, mk::TableViewDataSource* source,
                          mk::TableViewDelegate* delegate, float h);

    // Children of the screen, which keeps them alive.
    mk::TableView* m_table = nullptr;
    mk::SwipeGestureRecognizer* m_swipe = nullptr;
    bool m_swipeDone = false;
    float m_startOffset = 0;
    int m_page = kFirstPage;
    float m_touchStartX = 0;
    float m_lastTouchX = 0;
};
