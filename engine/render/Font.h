#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

class QImage;

namespace engine {

/// A font resource at a size in design units. Its measures scale exactly with the size.
struct Font {
    std::string name;
    float size = 0;

    float lineHeight() const;
    float measure(const std::string& line) const;
    /// Breaks a line without line feeds into lines no wider than `width`: between words if it can, else inside one.
    std::vector<std::string> wrap(const std::string& line, float width) const;

    /// The line as pixels, in a box one line high with `margin()` all round; `size` counts pixels here.
    QImage rasterise(const std::string& line, Color color) const;
    /// The room left for glyphs that reach out of their line.
    int margin() const;
};

} // namespace engine
