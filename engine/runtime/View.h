#pragma once

#include "engine/base/Geometry.h"

#include <string>

class QWidget;

namespace engine {

/// The drawing surface. The design area is scaled evenly until it fills the surface, and what overflows is cropped.
class View {
public:
    /// Native editors and views are made children of `window`.
    explicit View(std::string name, Size frameSize = {480, 800}, QWidget* window = nullptr)
        : _name(std::move(name)), _frameSize(frameSize), _designSize(frameSize), _window(window) {}

    const std::string& getName() const { return _name; }
    QWidget* getWindow() const { return _window; }

    /// In pixels.
    Size getFrameSize() const { return _frameSize; }
    void setFrameSize(Size pixels) { _frameSize = pixels; }
    Size getDesignSize() const { return _designSize; }
    void setDesignSize(Size units) { _designSize = units; }

    /// Pixels to the design unit.
    float getScale() const {
        return std::max(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    }
    /// The part of the design area that the surface shows.
    Rect getVisibleRect() const {
        const Size visible{_frameSize.width / getScale(), _frameSize.height / getScale()};
        return {_designSize.center() - visible.center(), visible};
    }
    /// From the scene's coordinates to pixels, which count down from the top.
    Affine getTransformToPixels() const {
        return Affine::translation(_frameSize.center()) * Affine::scaling(getScale(), -getScale()) *
               Affine::translation(_designSize.center() * -1);
    }

private:
    std::string _name;
    Size _frameSize;
    Size _designSize;
    QWidget* _window;
};

} // namespace engine
