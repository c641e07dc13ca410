/*
 * Checks the buffers that BLE keeps between single bytes and the platform. While a FakeBLE is
 * alive it plays the platform: getc() takes from its inbox, and putc() and puts() collect bytes
 * that reach it on overflow or on flash(). Without one, calls return neutral values.
 */
#include "core/bridge/BLE.h"

#include "tests/core/FakeBLE.h"

#include <gtest/gtest.h>

using btframework::BLE;

TEST(BLEBridge, GivesNeutralValuesWithoutAPlatform) {
    unsigned char byte = 0;
    EXPECT_FALSE(BLE::IsEnable() || BLE::StartScan() || BLE::StopScan() || BLE::Connect("A") || BLE::Disconnect("A"));
    EXPECT_EQ(BLE::GetDeviceCount(), 0);
    EXPECT_EQ(BLE::GetDeviceName(0) + BLE::GetDeviceAddress(0), "");
    EXPECT_EQ(BLE::GetStatus(), BTStatus::DISCONNECTED);
    EXPECT_EQ(BLE::Write(&byte, 1), -1);
    EXPECT_EQ(BLE::getc(0), -1);
}

TEST(BLEBridge, HandsOutEveryByteAcrossBlocks) {
    FakeBLE ble;
    // The period of 257 matches no power of two, so a lost or repeated block would show. Bytes of
    // 0xFF occur too and must not come back as -1, which would end the loop below early.
    for (int i = 0; i < 20000; ++i)
        ble.inbox += static_cast<char>(i % 257);
    const std::string sent = ble.inbox;

    std::string read;
    for (int byte = BLE::getc(0); byte >= 0; byte = BLE::getc(0))
        read += static_cast<char>(byte);
    EXPECT_EQ(read, sent);
}

TEST(BLEBridge, OnlyAnAcceptedConnectDropsBufferedBytes) {
    FakeBLE ble;
    ble.inbox = "abc";
    EXPECT_EQ(BLE::getc(0), 'a');
    BLE::putc('x');

    ble.accepts = false;
    EXPECT_FALSE(BLE::Connect("A"));
    EXPECT_EQ(BLE::getc(0), 'b');

    ble.accepts = true;
    EXPECT_TRUE(BLE::Connect("A"));
    // Both buffers are emptied: "c" is not read any more, and the "x" put in before is not sent.
    EXPECT_EQ(BLE::getc(0), -1);
    EXPECT_EQ(BLE::flash(), 0);
}

TEST(BLEBridge, BufferedBytesGoOutWhenTheBufferOverflowsAndOnFlash) {
    const std::string full(1024, 'x');
    {
        FakeBLE ble;
        EXPECT_EQ(BLE::puts(full.c_str()), 1024);
        EXPECT_EQ(ble.written, "");
        // Two more bytes do not fit behind 1024, so the full buffer goes out first and these two
        // wait for flash().
        EXPECT_EQ(BLE::puts("\xE9z"), 2);
        EXPECT_EQ(ble.written, full);
        EXPECT_EQ(BLE::flash(), 2);
        EXPECT_EQ(ble.written, full + "\xE9z");
    }
    // No platform is left here, so the 1025th byte forces a write that fails.
    EXPECT_EQ(BLE::puts((full + "y").c_str()), -1);
}
