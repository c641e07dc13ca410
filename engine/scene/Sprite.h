#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture: at its own size, repeated over a box, or stretched over one with its borders kept.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& picture, float scale = 1);
    static Sprite* createTiled(const std::string& picture, Size size);
    /// `middle` is the part that stretches, from the picture's top left corner; by default its middle third.
    static Sprite* createNineSlice(const std::string& picture, Size size, const Rect& middle = {});
    /// Plays a vertical strip of square frames for ever, from the top.
    static Sprite* createAnimation(const std::string& strip, float secondsPerFrame, float scale = 1);

    const std::string& getPictureName() const { return _picture.getName(); }
    /// A plain sprite takes the size of its new picture.
    void setPicture(const std::string& picture);

protected:
    void draw(Canvas& canvas) const override;

private:
    enum class Fill { Plain, Tiled, NineSlice };

    static Sprite* create(const std::string& picture, Fill fill, Size size);
    /// The part of the picture on show, from its top left corner.
    void setPart(const Rect& part);

    Picture _picture;
    Fill _fill = Fill::Plain;
    Rect _part;
    Rect _middle;
};

} // namespace engine
