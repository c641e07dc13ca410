/*
 * Shows a picture whole, tiled, as a nine-slice or as an animated strip. The fill decides what
 * counts: a plain sprite takes its size from the part on show, while the others keep the size they
 * are given. An animation is a plain sprite whose action moves that part down the strip.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Canvas.h"

#include <cmath>

namespace engine {

Sprite* Sprite::create(const std::string& picture, Fill fill, Size size) {
    return makeWith<Sprite>([&](Sprite& sprite) {
        // The fill comes first, because setPicture ends in setPart, which resizes a plain sprite.
        sprite._fill = fill;
        sprite.setContentSize(size);
        sprite.setPicture(picture);
        return true;
    });
}

Sprite* Sprite::create(const std::string& picture, float scale) {
    Sprite* sprite = create(picture, Fill::Plain, {});
    sprite->setScale(scale);
    return sprite;
}

Sprite* Sprite::createTiled(const std::string& picture, Size size) {
    return create(picture, Fill::Tiled, size);
}

Sprite* Sprite::createNineSlice(const std::string& picture, Size size, const Rect& middle) {
    Sprite* sprite = create(picture, Fill::NineSlice, size);
    sprite->_middle = middle;
    return sprite;
}

Sprite* Sprite::createAnimation(const std::string& strip, float secondsPerFrame, float scale) {
    Sprite* sprite = create(strip, scale);
    const float side = sprite->getWidth();
    // A strip 32 wide and 256 high has 8 frames. A picture without width counts as one, which
    // keeps the divisor below from being 0.
    const float frames = side > 0 ? std::round(sprite->getHeight() / side) : 1;
    sprite->runAction([=](Node&, double seconds) {
        // At 0.25 seconds a frame, 2.6 seconds is step 10, and 10 modulo 8 is frame 2, from y =
        // 64.
        const float frame = std::fmod(std::floor(seconds / secondsPerFrame), frames);
        sprite->setPart({{0, frame * side}, {side, side}});
        return true;
    });
    return sprite;
}

void Sprite::setPicture(const std::string& picture) {
    if (picture == _picture.getName())
        return;
    _picture = Picture::load(picture);
    setPart(_picture.getBounds());
    // A new picture of the same size leaves the part unchanged, so setPart would not repaint.
    invalidate();
}

void Sprite::setPart(const Rect& part) {
    change(_part, part);
    if (_fill == Fill::Plain)
        setContentSize(part.size);
}

void Sprite::draw(Canvas& canvas) const {
    const Picture picture = _picture.tinted(getColor());
    const Size third = picture.getSize() * (1 / 3.0f);
    switch (_fill) {
    case Fill::Plain:
        return canvas.drawPicture(picture, _part, getBounds());
    case Fill::Tiled:
        return canvas.drawTiled(picture, getBounds());
    case Fill::NineSlice:
        return canvas.drawNineSlice(picture, _middle.size.isEmpty() ? Rect{third.at({1, 1}), third} : _middle,
                                    getBounds());
    }
}

} // namespace engine
