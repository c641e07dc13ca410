#pragma once

#include "engine/render/Font.h"
#include "engine/scene/Node.h"

namespace engine {

/// Where a text lies in its box.
namespace Align = Anchor;

/// What a label does with a text that is too large for its box.
enum class Overflow { None, Shrink, Wrap, WrapAndShrink };

struct TextStyle {
    const char* font = "";
    float size = 0;
    Color color = WHITE;
    /// A side that is 0 follows the text.
    Size box;
    Vec2 align = Align::Left;
    Overflow overflow = Overflow::None;
};

/// A text of one or more lines.
class Label : public Node {
public:
    static Label* create(const std::string& text, const TextStyle& style);
    Label(std::string text, const TextStyle& style);

    const std::string& getString() const { return _text; }
    void setString(const std::string& text);
    /// Sets the box.
    void setContentSize(Size box) override;
    /// The font size that the text is drawn in, after shrinking.
    float getFittedSize() const { return _font.size; }
    /// Where the lines are drawn in the box, trailing blanks included. Empty for an empty text.
    Rect getTextBounds() const;

protected:
    void draw(Canvas& canvas) const override;

private:
    struct Line {
        std::string text;
        float width;
    };

    void layOut();
    /// The top of the first line.
    float textTop() const;
    float lineLeft(const Line& line) const;
    /// Breaks the text into lines in the present font, and gives the size of them all.
    Size breakLines();

    std::string _text;
    TextStyle _style;
    Font _font;
    std::vector<Line> _lines;
};

} // namespace engine
