/*
 * Makes image buttons and the menus that track a touch on them. Each button holds its normal and
 * pressed sprites as children, and show() picks the visible one from selected_. The menu keeps the
 * pressed button in tracked_ from touchBegan until touchEnded or touchCancelled, and holds a
 * reference to it all that time. Within the menu, a button's target runs only from touchEnded,
 * through activate().
 */
#include "platform/Menu.h"

#include "platform/Director.h"
#include "platform/Json.h"
#include "platform/Texture.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     std::function<void()> target) {
    auto* item = new MenuItemImage();
    item->anchor_ = {0.5f, 0.5f};
    item->cascadeOpacity_ = true;
    item->target_ = std::move(target);
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalImage(const std::string& picture) {
    if (normal_) removeChild(normal_, true);
    normalName_ = picture;
    normal_ = Sprite::create(picture);
    normal_->setAnchorPoint({0, 0});
    addChild(normal_, 0);
    // The normal picture alone sets the button's size, and so the area that takes touches.
    setSize(normal_->getContentSize());
    show();
}

void MenuItemImage::setSelectedImage(const std::string& picture) {
    if (pressed_) removeChild(pressed_, true);
    pressedName_ = picture;
    pressed_ = Sprite::create(picture);
    pressed_->setAnchorPoint({0, 0});
    addChild(pressed_, 0);
    show();
}

void MenuItemImage::show() {
    // Without a pressed sprite the normal one stays visible even while selected, so the button
    // does not vanish.
    if (normal_) normal_->setVisible(!selected_ || !pressed_);
    if (pressed_) pressed_->setVisible(selected_);
}

void MenuItemImage::setEnabled(bool on) {
    enabled_ = on;
    // Disabling a held button also drops its pressed look.
    if (!on) unselected();
}

void MenuItemImage::selected() {
    selected_ = true;
    show();
}

void MenuItemImage::unselected() {
    selected_ = false;
    show();
}

void MenuItemImage::activate() {
    if (!enabled_ || !target_) return;
    // The target may remove this button; keep it until the call returns.
    RefPtr<MenuItemImage> keep(this);
    auto fn = target_;
    fn();
}

Rect MenuItemImage::screenRect() const { return worldBoundingBox(); }

void MenuItemImage::setOpacity(uint8_t o) { Node::setOpacity(o); }

void MenuItemImage::describe(JsonWriter& json) const {
    Node::describe(json);
    json.field("picture", normalName_).field("enabled", enabled_);
}

Menu* Menu::create() {
    auto* m = new Menu();
    m->autorelease();
    return m;
}

Menu::Menu() {
    touchEnabled_ = true;
    cascadeOpacity_ = true;
    // A menu stands at the middle of the screen until it is placed.
    position_ = {Director::kDesignWidth / 2, Director::kDesignHeight / 2};
}

MenuItemImage* Menu::itemAt(Vec2 screenPoint) const {
    const auto& kids = getChildren();
    // The last drawn is on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        // A hidden or disabled button is passed over, so one beneath it at the same point can be
        // found.
        if (item && item->isVisible() && item->isEnabled() && item->screenRect().contains(screenPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    // While tracked_ is set a second touch is refused, so one menu follows one touch at a time.
    if (!enabled_ || !touchEnabled_ || !isVisibleOnScreen() || tracked_) return false;
    MenuItemImage* item = itemAt(touch.location);
    if (!item) return false;
    tracked_ = item;
    // The reference keeps the button alive if it is removed while held.
    tracked_->retain();
    tracked_->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (!tracked_) return;
    const bool over = itemAt(touch.location) == tracked_;
    if (over != tracked_->isSelected()) {
        if (over) tracked_->selected();
        else tracked_->unselected();
    }
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracked_) return;
    MenuItemImage* item = tracked_;
    // Cleared before the target runs: if the target makes this menu exit, touchCancelled() finds
    // nothing to release a second time.
    tracked_ = nullptr;
    item->unselected();
    // A menu that was switched off while the button was held does nothing.
    if (enabled_ && touchEnabled_ && item->getParent() == this && itemAt(touch.location) == item) item->activate();
    item->release();
}

void Menu::touchCancelled() {
    if (!tracked_) return;
    tracked_->unselected();
    tracked_->release();
    tracked_ = nullptr;
}

void Menu::onExit() {
    // Lets go of a held button, so its pressed look and its reference do not outlast the menu's
    // exit.
    touchCancelled();
    Layer::onExit();
}

void Menu::describe(JsonWriter& json) const {
    Layer::describe(json);
    json.field("enabled", enabled_);
}

}  // namespace engine
