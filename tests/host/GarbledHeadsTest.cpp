#include "host/bluetooth/SystemBluetooth.h"
#include "measurement/dialogs/FileSaveView.h"
#include "screens/dialogs/ModalLayer.h"
#include "tests/host/FakeBlueZ.h"
#include "tests/host/PrivateBus.h"
#include "tests/rig/AppRig.h"

#include <QApplication>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// The app over the stand-in for BlueZ, whose meter is on harmonics and one of whose every three lines comes with a
/// garbled head: it lacks a piece, and the next line begins with that piece.
class GarbledHeads : public testing::Test {
protected:
    GarbledHeads() {
        bluez.run([this] {
            bluez.meter.turnDial(simulator::Function::HARM);
            bluez.garblesEvery = 3;
        });
        app.alongside = [this](double seconds) {
            bluez.run([&] { bluez.advance(seconds); });
            bluez.settle();
        };
        app.start();
        if (app.showsPicture("around_0.png"))
            app.tapPicture("around_0.png");
        app.tap(FakeBlueZ::ADDRESS);
        EXPECT_TRUE(app.waitUntil([this] { return app.showsPicture("connected.png"); }, 30));
        app.wait(3);
    }

    /// What the meter was told since it was last asked, without the scene's questions for its function.
    std::vector<std::string> takeCommands() {
        return bluez.run([this] {
            std::vector<std::string> commands(bluez.meter.commands().begin(), bluez.meter.commands().end());
            std::erase_if(commands,
                          [](const std::string& command) { return command == "B4,9," || command == "B3,9,"; });
            bluez.meter.forgetCommands();
            return commands;
        });
    }

    /// Qt as the rig would start it, but before the bus, so that the app's connection is to that bus.
    bool isOffScreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 0;
    QApplication qt{argumentCount, nullptr};
    PrivateBus bus;
    FakeBlueZ bluez{bus.address()};
    AppRig app;
    /// Made after the rig's simulated radio, so that the app speaks to this one.
    host::SystemBluetooth radio;
};

} // namespace

TEST_F(GarbledHeads, TheHarmonicsMaxMinPageSetsTheModesOnceAndSavesItsRows) {
    takeCommands();
    app.tap("Max/Min");
    app.wait(60);
    EXPECT_TRUE(app.logged("A HARM record line was refused")) << "the stream is garbled";
    EXPECT_THAT(takeCommands(), ElementsAre("BA,0,0,", "BD,0,0,", "BA,0,1,", "BG,9,"));

    app.tapPicture("save_b.png");
    app.wait(30);
    ASSERT_TRUE(app.has<FileSaveView>()) << "the dialog closes only when the user closes it";
    app.fill(0, "garbled.csv");
    app.tap("OK");
    ASSERT_TRUE(app.waitUntil([this] { return !app.has<btframework::ModalBusy>() && !app.has<FileSaveView>(); }));
    const std::string file = app.readFile(app.dataPath("5810", "garbled.csv"));
    EXPECT_THAT(file, testing::HasSubstr("Function,HARM/ACA/MAX-MIN"));
    EXPECT_GT(std::count(file.begin(), file.end(), '\n'), 20) << file;
    EXPECT_THAT(takeCommands(), ElementsAre());
}
