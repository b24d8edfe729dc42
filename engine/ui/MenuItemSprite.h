#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace mk {

// A menu item shown by a normal picture and, while pressed, a selected one
// (any nodes, usually sprites). Either can be replaced at any time; one node
// may serve as both. The item takes the normal picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage,
                                  Callback callback = nullptr);
    template <class T>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, T* target,
                                  void (T::*action)(Ref*)) {
        MenuItemSprite* item = create(normalImage, selectedImage);
        if (item) item->setTarget(target, action);
        return item;
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selected.get(); }

    void selected() override;
    void unselected() override;

protected:
    friend struct detail::Creator;
    MenuItemSprite() = default;

private:
    void attach(Node* image);
    void detach(Node* image);
    void showState();

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selected;
};

} // namespace mk
