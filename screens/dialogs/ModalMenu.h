#pragma once

#include "screens/dialogs/ModalLayer.h"

namespace btframework {

class ModalMenu;

class ModalMenuDelegate {
public:
    /// Gets the tag of the chosen item. True lets the menu close.
    virtual bool ModalMenuClosing(const ModalMenu* menu, int tag) = 0;

protected:
    ~ModalMenuDelegate() = default;
};

/// A column of items, each an icon and a text, down the right side of the screen.
class ModalMenu : public ModalLayer {
public:
    /// What the menu reports when it is closed without a choice.
    static constexpr int NO_CHOICE = 0;

    static ModalMenu* create(ModalMenuDelegate* delegate) { return engine::make<ModalMenu>(delegate); }
    bool init(ModalMenuDelegate* delegate);

    void addMenuItem(const std::string& icon, const std::string& text, int tag);
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);

private:
    engine::TouchListener buttonListener() { return std::bind_front(&ModalMenu::touchButtonCallback, this); }
    engine::Button* createTextButton(const std::string& text, const char* font, float fontSize, int tag);

    ModalMenuDelegate* _delegate = nullptr;
    engine::Ptr<engine::Node> _menuLayer;
    engine::Ptr<engine::Button> _closeButton;
    /// Measured down from the top of the screen.
    float _nextItemTop = 0;
};

} // namespace btframework
