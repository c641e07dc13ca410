#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <string>

class QImage;

namespace engine {

class Canvas;

/// An image, measured in design units. Copies share its pixels.
class Picture {
public:
    Picture() = default;

    /// The resource of that name, read once. An empty name, or a missing resource, gives a null picture.
    static Picture load(const std::string& name);
    /// How many pixels of the resources make a design unit.
    static void setContentScale(float scale);
    /// An opaque picture of what `draw` draws, one pixel to the unit.
    static Picture render(Size pixels, const std::function<void(Canvas&)>& draw);

    explicit operator bool() const { return _image != nullptr; }
    const std::string& getName() const { return _name; }
    Size getSize() const;
    Rect getBounds() const { return {{}, getSize()}; }

    /// The picture with every pixel multiplied by the colour.
    Picture tinted(Color color) const;

private:
    friend class Canvas;

    std::string _name;
    std::shared_ptr<const QImage> _image;
    float _pixelsPerUnit = 1;
};

} // namespace engine
