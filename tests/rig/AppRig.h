#pragma once

#include "engine/engine.h"
#include "host/bluetooth/DemoBluetooth.h"
#include "host/charts/ChartState.h"
#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

#include <functional>

class QWidget;
namespace host {
class Shell;
}

struct RigOptions {
    /// The model whose simulated meter `meter` and `connect` mean.
    std::string model = "5810";
    std::string language = "en";
    engine::Size window{540, 960};
    /// In place of a temporary one.
    std::string folder;
};

/// The real app in an off-screen window, on a virtual clock, with the simulated meters in range. A test does what a
/// user does, and asks what is shown. The app begins on its start-up screen, so files can still be put in place.
///
/// Points are in the scene's coordinates. Whatever cannot be done, such as tapping a text that is not there, fails the
/// test. With AMPELLO_SCREENSHOTS set to a folder, `screenshot` saves its pictures there.
class AppRig : public Sandbox {
public:
    explicit AppRig(const RigOptions& options = {});
    ~AppRig();

    host::DemoBluetooth& bluetooth() { return _bluetooth; }
    /// Told of the time of every step, for whatever else stands in for the world.
    std::function<void(double seconds)> alongside;
    simulator::Meter& meter() { return _bluetooth.meter(_model); }
    QWidget& window();

    // Time

    // Before each frame of `wait`, `waitUntil` and `countPaints` the platform's writer of files finishes what it has
    // been handed, so that a save takes as many frames on every run. A single `frame` waits for nothing, as a real one.

    /// One frame, and Qt's events, painting among them.
    void frame(double seconds = 1 / 60.0);
    /// Many frames. Only the last is painted.
    void wait(double seconds);
    /// Says whether the condition came true in time.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 15);
    /// Waits out a change of screen, and the slide of a dialog.
    void settle();
    /// Runs frames for so long, and says how often the window or a chart in it was painted.
    int countPaints(double seconds);

    // What the user does. A tap, a drag and a rotation settle afterwards.

    /// Taps the frontmost label with exactly this text, after scrolling it into sight.
    void tap(const std::string& text);
    void tapPicture(const std::string& picture);
    void tap(engine::Node* node);
    void tapAt(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.3);
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point);
    void release(engine::Vec2 point);
    void turnWheel(engine::Vec2 point, float steps);

    bool isEditing() const;
    /// Types into the box that is being edited. A line feed is the Enter key.
    void type(const std::string& text);
    /// Taps the edit box of that number in the front dialog, and types over what it holds.
    void fill(size_t box, const std::string& text);

    void resize(engine::Size window);
    void rotate();
    void suspend();
    void resume();

    // Common journeys

    /// Waits for the first tab screen.
    void start();
    /// From the start-up screen or a tab, picks the meter and waits for its first readings.
    void connect();
    /// Presses back on a measuring screen, and waits for the tab screen.
    void back();
    /// Saves from the live panel on show, and waits for the save to end.
    void saveAs(const std::string& name, const std::string& comment = {});
    /// The same over a file of that name: says yes when asked whether to replace it.
    void saveOver(const std::string& name, const std::string& comment = {});
    /// From the start-up screen or a tab.
    void openRecent(const std::string& name);

    // What is shown. Rows that are scrolled out of a list count as shown, and so does what lies under a dialog.

    std::vector<std::string> texts() const;
    testing::AssertionResult shows(const std::string& text) const;
    bool showsPicture(const std::string& picture) const { return findPicture(picture) != nullptr; }
    /// Frontmost; null when there is none.
    engine::Label* findText(const std::string& text) const;
    engine::Sprite* findPicture(const std::string& picture) const;
    /// Every visible node of a class, back to front.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        for (engine::Node* node : visibleNodes()) {
            if (auto* match = dynamic_cast<T*>(node))
                found.push_back(match);
        }
        return found;
    }
    /// Whether a screen, panel or dialog of that class is on show.
    template <class T>
    bool has() const {
        return !findAll<T>().empty();
    }
    /// Whether something waits under a busy overlay, over the whole screen or over a part of it.
    bool isBusy() const;
    /// What the chart on show holds; nothing while none is visible.
    std::optional<host::ChartState> chart() const;

    void screenshot(const std::string& name);

private:
    void step(double seconds);
    std::vector<engine::Node*> visibleNodes() const;
    void scrollIntoSight(engine::Node& node);
    void goToTab(const char* picture);

    std::string _model;
    host::DemoBluetooth _bluetooth;
    std::unique_ptr<host::Shell> _shell;
};
