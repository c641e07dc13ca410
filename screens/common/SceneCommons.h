#pragma once

#include "core/app/Display.h"
#include "core/datasets/BTData.h"
#include "screens/common/Theme.h"

namespace btframework {

// The children of a row that stands for a data set or a device.
inline constexpr int TAG_MODEL_BUTTON = -10;
inline constexpr int TAG_PLATE = -11;

/// The shape of the screen, and the rows of the lists of data sets.
class SceneCommons {
public:
    static bool isPortrait() { return btframework::isPortrait(); }
    /// Caps an area to 16:9, about its centre.
    static void adjustAspect(engine::Size* size, engine::Vec2* origin);

    /// A row as wide as `size`. The caller gives it, and its model button, a tag and a listener.
    static engine::Button* createBTDataListViewRow(BTData* data, const std::string& plate, const engine::Size& size);

    /// "ZAN5810BT" gives "5810BT".
    static std::string withoutBrand(const std::string& modelName);
    /// Puts a plate on a row, at the height `bottom`, and on the plate a button that names the model.
    static engine::Button* addModelPlate(engine::Node& row, const std::string& plate, const std::string& modelName,
                                         float bottom);

private:
    static engine::Button* Portrait_createBTDataListViewRow(BTData* data, const std::string& plate,
                                                            const engine::Size& size, float s);
    static engine::Button* Landscape_createBTDataListViewRow(BTData* data, const std::string& plate,
                                                             const engine::Size& size, float s);
};

/// One line of text for a light row, at a font size that is yet to be scaled. With a width, it shrinks to fit.
engine::Label* createRowText(const std::string& text, const char* font, float size, float width = 0,
                             engine::Color color = engine::BLACK);

} // namespace btframework
