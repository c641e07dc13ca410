// Walks through the app with the simulated meter, and takes the pictures of the README.

#include "tests/rig/AppRig.h"

using simulator::Function;

TEST(Readme, Screenshots) {
    AppRig app;
    app.connect();
    app.wait(240);
    app.screenshot("trend");

    app.tap("Waveform");
    app.wait(3);
    app.screenshot("waveform");

    app.meter().turnDial(Function::HARM);
    app.wait(3);
    app.tap("Bar graph");
    app.wait(3);
    app.screenshot("harmonics");

    app.meter().turnDial(Function::WATT);
    app.wait(3);
    app.tap("Pass/Fail");
    app.wait(3);
    app.screenshot("pass-fail");
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
