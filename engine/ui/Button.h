#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

struct ButtonStyle {
    /// The pictures of its three states. A state without one shows the normal picture.
    std::string normal;
    std::string pressed;
    std::string disabled;
    /// Stretches the picture to the button's size. Without it, a button with a picture keeps the picture's size.
    bool nineSlice = false;
    /// By default, as large as its picture and its title.
    Size size;

    std::string title;
    const char* font = "";
    float fontSize = 0;

    Color color = WHITE;
    float scale = 1;
    int tag = Node::NO_TAG;
    TouchListener onTouch;
};

/// A widget with a picture for each state and a title in its middle, which shrinks if it must.
class Button : public Widget {
public:
    static Button* create(const ButtonStyle& style);
    explicit Button(const ButtonStyle& style);

    const std::string& getTitleText() const { return _style.title; }
    /// The name of the picture on show.
    const std::string& getPictureName() const { return _picture->getPictureName(); }

    void setContentSize(Size size) override;
    /// Reaches the picture and the title.
    void setColor(Color color) override;

protected:
    void onStateChanged() override;

private:
    ButtonStyle _style;
    Ptr<Sprite> _picture;
    Ptr<Label> _title;
};

} // namespace engine
