#pragma once

#include "shell/ButtonColumn.h"
#include "shell/UndoHistory.h"

class helping;

// A makeover screen's step back: its history and how its column's undo
// button shows it.
class UndoButton {
public:
    explicit UndoButton(const char* unavailable) : m_unavailable(unavailable) {}

    UndoHistory& history() { return m_history; }
    const UndoHistory& history() const { return m_history; }

    // Takes the newest step back (with the column's click); false when there
    // was none. The button then shows whether another is left.
    bool press(ButtonColumn& column, helping* sounds);
    // Once the column is built: the button a little smaller than the
    // column's, so that it fits under the frame clear of the shelf, shown as
    // the history stands.
    void attach(ButtonColumn& column) const;
    // Shows the button as available or not, as the history stands now.
    void show(ButtonColumn& column) const;
    // Forgets every step (the screen starts over or leaves).
    void clear(ButtonColumn& column);

private:
    UndoHistory m_history;
    const char* m_unavailable;
};
