#pragma once

#include "engine/input/KeypadDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mk {

class Node;

// Hands the Back, Menu and undo keys to every registered delegate whose node is in
// the running scene, topmost first. Keys pressed during a scene transition are
// dropped (with a log line): neither scene is the running one then.
class KeypadDispatcher {
public:
    static KeypadDispatcher& instance();

    void addDelegate(KeypadDelegate* delegate, Node* owner);
    void removeDelegate(const KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;

    // Host entry points.
    void keyBack();
    void keyMenu();
    void keyUndo();

    void reset();

private:
    struct Handler {
        KeypadDelegate* delegate = nullptr;
        Node* owner = nullptr;
        std::uint64_t serial = 0;
        bool alive = true;
    };

    KeypadDispatcher() = default;
    enum class Key { Back, Menu, Undo };
    void dispatch(Key key);

    std::vector<std::shared_ptr<Handler>> m_handlers;
    std::uint64_t m_serial = 0;
};

} // namespace mk
