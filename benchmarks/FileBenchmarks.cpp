// What it costs to rename a long data file and change its comment while frames go on.

#include "benchmarks/Scorecard.h"
#include "benchmarks/Tapping.h"
#include "core/data/BTDataManager.h"
#include "core/models/OriginCode.h"
#include "database/RecordTime.h"
#include "engine/base/Files.h"
#include "engine/runtime/Director.h"
#include "screens/dialogs/ModalLayer.h"
#include "screens/measuring/SceneMeasuring.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <fstream>
#include <malloc.h>

using namespace btframework;

namespace {

/// A figure of this process's /proc status, in MB.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024 / 1e6;
    }
    return 0;
}

/// From now on, the peak of resident memory is measured afresh. Memory that the heap keeps for later goes back first,
/// so that work which needs much has to take it anew.
void measurePeakFromHere() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

const Measurement RENAME("RenamingALongFile", [](Scorecard& card) {
    constexpr int ROWS = 8 * 3600;
    AppRig app;
    Sandbox::writeFile(app.dataPath("5810", "shift.csv"), harmonicsMaxMinFile("#A1", ROWS, RecordTime{1240000000}));
    app.start();
    BTDataManager::DataList listed = BTDataManager::getInstance()->getDataList("5810");
    require(listed.size() == 1, "the file is listed");
    engine::director().replaceScene(SceneMeasuring::create(listed[0], ORIGIN_RECENT_DATA));
    app.wait(1);
    app.tap("File");
    app.fill(0, "eight hours");
    app.fill(1, "east wing");

    const std::string renamed = app.dataPath("5810", "eight hours.csv");
    measurePeakFromHere();
    const double before = statusMegabytes("VmRSS");
    const auto [whole, longest] = timeTapUntil(
        app, app.findText("OK")->getBoundsInScene().center(),
        [&] { return engine::Files::exists(renamed) && !app.has<ModalBusy>(); }, 100000);
    const double growth = statusMegabytes("VmHWM") - before;
    require(!engine::Files::exists(app.dataPath("5810", "shift.csv")), "the old name is gone");
    const std::string text = app.readFile(renamed);
    require(text.find("FileComment,east wing\r\n") != std::string::npos, "the new comment is in the file");
    require(std::ranges::count(text, '\n') > ROWS, "the file keeps its rows");

    card.atMost(0.05, {"renaming an 8-hour HARM/ACA/MAX-MIN file and changing its comment: the longest frame", longest},
                {"the whole", whole});
    card.atMost(8, {"the same: growth of resident memory at its peak", growth, "MB"});
});

} // namespace
