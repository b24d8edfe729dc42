/*
 * Ties a screen's undo history to its column's button, redrawing the button from canUndo after
 * each change made here.
 */
#include "shell/UndoButton.h"

#include "shell/helping.h"

bool UndoButton::press(ButtonColumn& column, helping* sounds) {
    if (!m_history.canUndo()) return false;
    if (sounds) sounds->playSounds("click.mp3");
    const bool undone = m_history.undo();
    show(column);
    return undone;
}

void UndoButton::attach(ButtonColumn& column) const {
    // The factor multiplies the present scale, so a second attach to the same column would shrink
    // it again.
    if (mk::MenuItemSprite* item = column.item(ButtonRole::Undo))
        item->setScale(item->getScale() * 0.9f);
    show(column);
}

void UndoButton::show(ButtonColumn& column) const {
    column.showAvailable(ButtonRole::Undo, m_history.canUndo(), m_unavailable);
}

void UndoButton::clear(ButtonColumn& column) {
    m_history.clear();
    show(column);
}
