// Menus of image buttons. A touch that begins on an enabled button of a menu
// that takes touches belongs to that menu: the pressed picture shows while the
// touch is over the button, and the button's target runs on release over it.
#pragma once
#include "platform/Layer.h"
#include "platform/Sprite.h"

#include <functional>
#include <string>

namespace engine {

class MenuItemImage : public Node {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 std::function<void()> target);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& pressed, T* object,
                                 void (T::*fn)()) {
        return create(normal, pressed, [object, fn] { (object->*fn)(); });
    }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    void activate();
    const std::string& normalPicture() const { return normalName_; }
    void setNormalImage(const std::string& picture);
    void setSelectedImage(const std::string& picture);
    // The button's rectangle on the screen.
    Rect screenRect() const;

    void setOpacity(uint8_t o) override;
    const char* typeName() const override { return "MenuItemImage"; }
    void describe(JsonWriter& json) const override;

private:
    void show();
    std::string normalName_, pressedName_;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    std::function<void()> target_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Layer {
public:
    static Menu* create();
    template <class... Items>
    static Menu* create(Items*... items) {
        Menu* m = create();
        (m->addChild(items), ...);
        return m;
    }
    Menu();

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Called by the director's touch dispatch; true when the menu takes the touch.
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    MenuItemImage* itemAt(Vec2 screenPoint) const;

    void onExit() override;
    const char* typeName() const override { return "Menu"; }
    void describe(JsonWriter& json) const override;

private:
    bool enabled_ = true;
    MenuItemImage* tracked_ = nullptr;  // the button the current touch began on
};

}  // namespace engine
