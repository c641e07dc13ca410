#pragma once

#include "engine/base/Format.h"
#include "tests/rig/AppRig.h"

#include <gmock/gmock.h>

#include <cmath>

using simulator::Function;
using simulator::Wiring;
using Texts = std::vector<std::string>;

/// The app, connected to a meter whose dial is on that function.
class PanelRig : public AppRig {
public:
    explicit PanelRig(Function function, const RigOptions& options = {}) : AppRig(options) {
        meter().turnDial(function);
        connect();
        meter().forgetCommands();
    }

    /// From now on the meter sends only the lines that it is given. Each gets a second of its own.
    void send(const std::string& fields) {
        meter().withholdReadings();
        wait(1);
        meter().injectLine("DATA," + fields);
        wait(0.5);
    }

    /// The commands since it was last asked, without the scene's own questions.
    Texts takeCommands() {
        wait(2);
        Texts commands(meter().commands().begin(), meter().commands().end());
        std::erase_if(commands, [](const std::string& command) { return command == "B4,9," || command == "B3,9,"; });
        meter().forgetCommands();
        return commands;
    }

    engine::ListView& list() const { return *findAll<engine::ListView>().at(0); }

    /// The texts of each row from left to right, as in "Current|12.34A  |Max|13.00A  |".
    Texts rows() const {
        return ofEachRow<engine::Label>(
            [](const engine::Label& label) { return label.getString().empty() ? "" : label.getString() + "|"; });
    }

    /// "pass", "fail" or nothing for each row.
    Texts verdicts() const {
        return ofEachRow<engine::Sprite>([](const engine::Sprite& sprite) {
            return sprite.getPictureName().starts_with("pf_") ? sprite.getPictureName().substr(3, 4) : "";
        });
    }

    /// The newest value of each series.
    std::vector<float> lastPoints() const {
        std::vector<float> values;
        for (const auto& series : shownChart().points)
            values.push_back(series.empty() ? NAN : series.back().y);
        return values;
    }

    host::ChartState shownChart() const {
        EXPECT_TRUE(chart());
        return chart().value_or(host::ChartState());
    }

    /// A page waits for its rows, or a save goes on.
    bool isWaiting() const { return isBusy(); }

private:
    template <class T, class Describe>
    Texts ofEachRow(Describe describe) const {
        Texts texts;
        for (const engine::Node* row : list().getChildren()) {
            std::string& text = texts.emplace_back();
            for (const engine::Node* child : row->getChildren()) {
                if (const auto* match = dynamic_cast<const T*>(child); match && match->isVisible())
                    text += describe(*match);
            }
        }
        return texts;
    }
};

/// A series point by point, as in {"0:1.5", "1:1.5", "3.5:gap", "6:1.6"}. The line breaks at a gap.
inline Texts drawn(const std::vector<host::ChartPoint>& series) {
    Texts points;
    for (const host::ChartPoint& point : series)
        points.push_back(std::isnan(point.y) ? engine::format("%g:gap", point.x)
                                             : engine::format("%g:%g", point.x, point.y));
    return points;
}

/// The values of a line that counts 1, 2, 3 and so on, so that every number tells which field it came from.
inline std::string counting(int count) {
    std::string fields;
    for (int value = 1; value <= count; ++value)
        fields += "," + std::to_string(value);
    return fields;
}
