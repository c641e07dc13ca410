/*
 * Breaks a text into measured lines, fits them to the style's box and draws them by its alignment.
 * Changes of text or box go through `layOut`, which must run before anything reads `_lines` or
 * `_font`. Positions count up from the bottom of the node, so lines are walked from `textTop`
 * downwards.
 */
#include "engine/scene/Label.h"

#include "engine/render/Canvas.h"

#include <sstream>

namespace engine {
namespace {

constexpr float WRAPPED_SHRINK_STEP = 0.92f;
constexpr float SMALLEST_WRAPPED_SIZE = 2;

} // namespace

Label* Label::create(const std::string& text, const TextStyle& style) {
    return makeNode<Label>(text, style);
}

Label::Label(std::string text, const TextStyle& style) : _text(std::move(text)), _style(style) {
    Node::setColor(style.color);
    layOut();
}

void Label::setString(const std::string& text) {
    if (text == _text)
        return;
    _text = text;
    layOut();
}

void Label::setContentSize(Size box) {
    _style.box = box;
    layOut();
}

Size Label::breakLines() {
    const bool wraps = _style.overflow == Overflow::Wrap || _style.overflow == Overflow::WrapAndShrink;
    _lines.clear();
    std::istringstream text(_text);
    // An empty line in the middle is kept with no width, but a newline at the very end adds no
    // line, and an empty text has none.
    for (std::string paragraph; std::getline(text, paragraph);) {
        const float width = _font.measure(paragraph);
        if (!wraps || _style.box.width <= 0 || width <= _style.box.width) {
            _lines.push_back({paragraph, width});
            continue;
        }
        for (const std::string& line : _font.wrap(paragraph, _style.box.width))
            _lines.push_back({line, _font.measure(line)});
    }

    Size size{0, _lines.size() * _font.lineHeight()};
    for (const Line& line : _lines)
        size.width = std::max(size.width, line.width);
    return size;
}

void Label::layOut() {
    // Starts again from the style's size, so that shrinking does not pile up from one layout to
    // the next.
    _font = {_style.font, _style.size};
    Size text = breakLines();
    // A side of the box that is not set takes the size of the text, and so never causes shrinking.
    const Size box{_style.box.width > 0 ? _style.box.width : text.width,
                   _style.box.height > 0 ? _style.box.height : text.height};

    if (_style.overflow == Overflow::Shrink && !text.isEmpty()) {
        // Text of 200 by 40 in a box of 100 by 30 gives the least of 1, 0.5 and 0.75, so size 20
        // becomes 10.
        const float fit = std::min({1.0f, box.width / text.width, box.height / text.height});
        _font.size *= fit;
        for (Line& line : _lines)
            line.width *= fit;
    }
    while (_style.overflow == Overflow::WrapAndShrink && text.height > box.height &&
           _font.size > SMALLEST_WRAPPED_SIZE) {
        _font.size *= WRAPPED_SHRINK_STEP;
        // Smaller letters may need fewer lines, so the text is wrapped anew at each size: 20,
        // 18.4, 16.9 and so on.
        text = breakLines();
    }

    // The unqualified name would call the label's own override, which lays out again without end.
    Node::setContentSize(box);
    invalidate();
}

float Label::textTop() const {
    const float textHeight = _lines.size() * _font.lineHeight();
    // With height 100, text 40 high and alignment 0.5, the top is at 30 + 40 = 70.
    return (getHeight() - textHeight) * _style.align.y + textHeight;
}

float Label::lineLeft(const Line& line) const {
    return (getWidth() - line.width) * _style.align.x;
}

Rect Label::getTextBounds() const {
    Rect bounds;
    float top = textTop();
    for (const Line& line : _lines) {
        if (line.width > 0) {
            const Rect drawn{{lineLeft(line), top - _font.lineHeight()}, {line.width, _font.lineHeight()}};
            // The first line with any width replaces the empty rectangle, so the origin is not
            // drawn into the bounds.
            bounds = bounds.size.isEmpty() ? drawn : bounds.united(drawn);
        }
        top -= _font.lineHeight();
    }
    return bounds;
}

void Label::draw(Canvas& canvas) const {
    float top = textTop();
    for (const Line& line : _lines) {
        canvas.drawText(line.text, _font, getColor(), {lineLeft(line), top});
        top -= _font.lineHeight();
    }
}

} // namespace engine
