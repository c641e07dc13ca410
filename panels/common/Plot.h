#pragma once

#include "database/Datasource.h"
#include "engine/runtime/Slices.h"
#include "measurement/charts/ChartView.h"
#include "panels/common/Quantity.h"

/// A chart, and the way in which new rows become its points.
struct Plot {
    enum class Axis { FollowsData, PowerFactor };

    /// Every row is a point of each series, against the seconds since the first row. The line breaks where the time
    /// from one row to the next is far beyond the usual step of the rows before, so a file of any steady pace is one
    /// line.
    static Plot trend(const Row& series, Axis axis = Axis::FollowsData);
    /// One series of the newest row alone: the values that it gives, against their index.
    static Plot snapshot(ChartView* chart, const std::string& name,
                         std::function<std::vector<float>(const Reading&)> valuesOf);

    engine::Ptr<ChartView> chart;
    /// How a batch goes in. One that takes longer than a frame to chart goes on in the frames that follow, with that
    /// share of each.
    struct Batch {
        engine::Slices::Share share = engine::Slices::Share::WithOthers;
        /// Called once every row of the batch is a point, at once for a batch that fits in the call.
        std::function<void()> whenCharted;
    };

    /// Adds one batch: the rows that `news` selects, of which `newest` is the last.
    std::function<void(Datasource&, const Selection& news, const Reading& newest, Batch batch)> addEntries;
};
