#pragma once

#include "engine/ui/Widget.h"
#include "measurement/charts/ChartViewImpl.h"

/// Stands in the scene graph for a chart that the platform draws in a native view above our surface. That view would
/// cover whatever we draw, so the widget keeps it out of sight under an overlay and during a change of scene.
class ChartView : public engine::Widget {
public:
    /// Series are numbered from 0, in the order they were added.
    void addSeries(const std::string& name);
    /// Over range, under range, no value and whatever is not finite leave a gap.
    void addEntry(float x, float y, int series);
    /// Entries come in batches, which show when they end.
    void beginUpdating();
    void endUpdating();

    void setVisible(bool visible) override;

protected:
    explicit ChartView(std::string helperClass);

    const ChartViewImpl& bridge() const { return _bridge; }
    void onExit() override;

private:
    void updateNativeView();

    ChartViewImpl _bridge;
};
