/*
 * Shows one of two child nodes according to the pressed state. Replacing a picture or changing the
 * selection leads to showState(), which sets the visibility of both.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace mk {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Callback callback) {
    auto* item = mk::create<MenuItemSprite>();
    if (!item) return nullptr;
    if (!normalImage) log("MenuItemSprite: created without a normal image");
    item->setNormalImage(normalImage);
    item->setSelectedImage(selectedImage);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemSprite::attach(Node* image) {
    if (!image || image->getParent() == this) return;
    if (image->getParent()) {
        log("MenuItemSprite: image already has a parent; moved into the item");
        // The setter has already stored the image in a RefPtr, so it survives leaving its old
        // parent.
        image->removeFromParentAndCleanup(false);
    }
    // Anchored by its corner at the origin, the picture covers the area that rect() reports.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::detach(Node* image) {
    if (image && image->getParent() == this) removeChild(image, true);
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == m_normal.get()) return;
    RefPtr<Node> old = m_normal;
    m_normal = image;
    // A node still serving as the selected picture must remain a child.
    if (old && old != m_selected) detach(old.get());
    attach(image);
    setContentSize(image ? image->getContentSize() : Size());
    showState();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    if (image == m_selected.get()) return;
    RefPtr<Node> old = m_selected;
    m_selected = image;
    if (old && old != m_normal) detach(old.get());
    attach(image);
    showState();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showState();
}

void MenuItemSprite::showState() {
    // Without a selected picture the normal one stays visible while pressed, as does a node
    // serving as both.
    const bool pressed = isSelected() && m_selected;
    if (m_normal) m_normal->setVisible(!pressed || m_normal == m_selected);
    if (m_selected && m_selected != m_normal) m_selected->setVisible(pressed);
}

} // namespace mk
