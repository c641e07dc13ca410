/*
 * Drives the instruments' link against FakeBLE and compares its diary with the exact times at
 * which the app connected, wrote and disconnected. Nothing happens between polls: run() moves the
 * clock by 100 ms and polls once, so times are multiples of 100, and whatever a test puts into the
 * inbox is read in a later poll. With echoes on, each written frame comes back as its own answer,
 * which completes handshakes and commands. With echoes off, a test answers by hand or lets the
 * time-outs run.
 */
#include "core/link/BTZ1Device.h"
#include "core/link/MeterDevice.h"
#include "core/models/ModelManager.h"
#include "engine/base/Format.h"
#include "tests/core/FakeBLE.h"
#include "tests/rig/Sandbox.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <type_traits>

using namespace btframework;
using Diary = FakeBLE::Diary;
using Texts = std::vector<std::string>;

namespace {

const std::string STAMP = "2024/03/07,09:05:03,";

/// Whether a line can be queued past the bound, by a queue's own call or by the queue that it is.
template <class Queue>
concept QueuesPastTheBound = std::is_base_of_v<std::deque<std::string>, Queue> || requires(Queue& lines) {
    // A class derived from the deque could hide its push_back() and still take lines through a
    // reference to the base, so the base is asked about as well.
    lines.push_back(std::string());
};

struct Receiver : MeterDeviceDelegate {
    Texts heard;
    // Does nothing by default, because calling an empty std::function throws.
    std::function<void()> then = [] {};

    void onReceived(const std::string& reply) override {
        heard.push_back(reply);
        const auto copy = then; // It may destroy this receiver.
        copy();
    }
    void onCommandDropped(const std::string& command) override { heard.push_back("dropped " + command); }
};

class Link : public testing::Test {
protected:
    void run(int milliseconds) { ble.run(*meter, milliseconds); }

    /// From here on the test answers for the meter.
    void connect() {
        // The handshake is over after 1500 ms, so 2000 leave a margin. takeDiary() then puts the
        // clock back to 0, and the times in the tests count from here.
        meter->connect();
        run(2000);
        ASSERT_EQ(meter->status, BTStatus::CONNECTED);
        ble.echoes = false;
        ble.takeDiary();
    }

    void answer(const std::string& payload) {
        // The places around the payload hold only zeros, and the receiver hears the payload alone:
        // "B4,0,1" goes in as "000B4,0,100" and is heard as "B4,0,1".
        ble.receiveFrame("000" + payload + "00");
        run(100);
    }

    Texts takeRecords() {
        Texts records;
        // Asks the repository, not the text, whether more is waiting: a line that is not the
        // model's own gives an empty record in the middle of the queue.
        while (!meter->repository().empty())
            records.push_back(meter->retrieveData());
        return records;
    }

    // The order matters: members are destroyed in reverse, so the sandbox and the platform's
    // methods are there for as long as the meter is.
    Sandbox sandbox;
    FakeBLE ble;
    BTDeviceDelegate* model = dynamic_cast<BTDeviceDelegate*>(ModelManager::getModel("5810"));
    engine::Ptr<MeterDevice> meter = MeterDevice::create(model, "#1", "00:11");
    Receiver receiver;
};

} // namespace

TEST_F(Link, OpensAfterTheHoldAndClosesWithBothHandshakes) {
    meter->sendCustomCommand("B3,9,", &receiver);
    meter->connect();
    run(1400);
    EXPECT_EQ(meter->status, BTStatus::CONNECTING);
    run(100);
    EXPECT_EQ(meter->status, BTStatus::CONNECTED);
    EXPECT_EQ(ble.address, "00:11");
    // The link is seen at 200 and held for 1 s before the first handshake frame. The command
    // queued before connect() waits for both echoes and goes out at 1400, one poll before the
    // status turns to CONNECTED.
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 connect", "1200 <00710F8>", "1300 <007B10A>", "1400 <00AB3,9,A7>"}));

    meter->disconnect();
    run(400);
    EXPECT_EQ(meter->status, BTStatus::DISCONNECTING);
    run(5000);
    EXPECT_EQ(meter->status, BTStatus::DISCONNECTED);
    // Closing runs the handshake the other way round, B2 before 11, and the link is let go only
    // after both echoes.
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 <007B20B>", "200 <00711F9>", "400 disconnect"}));
    EXPECT_TRUE(sandbox.logged("[DEBUG] W: {STX}00710F8{ETX}(9bytes)"));
}

TEST_F(Link, StartsOverWhenTheHandshakeIsNotEchoed) {
    ble.echoes = false;
    meter->connect();
    run(2000);
    // This is the second handshake frame while the first is still awaited, so it does not count,
    // and the time-out runs on from 1200 to 4200.
    ble.receiveFrame("007B10A");
    run(4500);
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 connect", "1200 <00710F8>", "4200 disconnect", "4300 disconnect",
                                      "5300 connect", "6400 <00710F8>"}));

    meter->disconnect();
    run(5000);
    EXPECT_EQ(ble.takeDiary(), Diary{"100 disconnect"}) << "a half-open link needs no closing handshake";
}

TEST_F(Link, IsDroppedWhenTheClosingHandshakeIsNotEchoed) {
    connect();
    meter->disconnect();
    run(3200);
    // The wait for the echo ends after 3 s, from 100 to 3100, and the second closing frame is not
    // sent at all.
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 <007B20B>", "3100 disconnect"}));
    EXPECT_EQ(meter->status, BTStatus::DISCONNECTED);
}

TEST_F(Link, RetriesEverySecondAndShowsOnlyTheFirstAttempt) {
    ble.statusAfterConnect = BTStatus::DISCONNECTED;
    meter->connect();
    run(100);
    EXPECT_EQ(meter->status, BTStatus::CONNECTING);
    run(3100);
    EXPECT_EQ(meter->status, BTStatus::DISCONNECTED);
    EXPECT_EQ(ble.takeDiary(),
              (Diary{"100 connect", "200 disconnect", "1200 connect", "2200 connect", "3200 connect"}));

    // A new wish by the user makes the next attempt a first one again, so it shows as CONNECTING.
    meter->disconnect();
    meter->connect();
    run(1000);
    EXPECT_EQ(meter->status, BTStatus::CONNECTING);
}

TEST_F(Link, AbandonsAnAttemptAfterThirtySeconds) {
    ble.statusAfterConnect = BTStatus::CONNECTING;
    meter->connect();
    run(32000);
    meter->disconnect();
    run(2000);
    // The platform stays at CONNECTING, so the attempt is given up 30 s after it began, and the
    // next one follows 1 s later.
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 connect", "30100 disconnect", "31100 connect", "32100 disconnect"}));
}

TEST_F(Link, ClockKeepsFractionsOfAMillisecond) {
    meter->connect();
    run(200);
    // One frame lasts 0.9765625 ms. Cut to whole milliseconds the clock would stand still, and
    // rounded up it would be done after 1000 frames; the hold of 1 s must end with exactly the
    // 1024th. 1/1024 has no rounding error as a float.
    for (int frame = 0; frame < 1023; ++frame)
        meter->polling(1.0f / 1024);
    EXPECT_EQ(ble.written, "");
    meter->polling(1.0f / 1024);
    EXPECT_NE(ble.written, "");
}

TEST_F(Link, QueuesLinesOnlyWhileConnectedAndWanted) {
    ble.inbox = "ZAN5810BT,early\r\n";
    connect();
    EXPECT_TRUE(sandbox.logged("[DEBUG] Rx: ZAN5810BT,early(15bytes)"));

    // The first line carries Shift-JIS, which the record has as UTF-8. The 70 characters lack the
    // model's name, so they give an empty record, and the log shows 64 of them.
    ble.inbox = "ZAN5810BT,PHASE,\x90\xB3\r\n" + std::string(70, 'x') + "\r\nZAN5810BT,END\r\n";
    run(100);
    EXPECT_TRUE(sandbox.logged("R: " + std::string(64, 'x') + "...(70bytes)"));
    meter->disconnect();
    ble.inbox = "ZAN5810BT,late\r\n";
    run(100);
    // The early and the late line are missing: one came before the link was CONNECTED, the other
    // after disconnect(). What was queued in between can still be fetched.
    EXPECT_EQ(takeRecords(), (Texts{STAMP + "PHASE,正", "", STAMP + "END"}));
    EXPECT_EQ(meter->retrieveData(), "");
}

TEST_F(Link, AFloodOfLinesKeepsOnlyTheNewestWaiting) {
    static_assert(!QueuesPastTheBound<DeviceDataRepository>);
    connect();
    const auto flood = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            ble.inbox += engine::format("ZAN5810BT,DATA,ACA,NORMAL,50.00Hz,%dA\r\n", i);
        // A single poll reads all the lines at once, so nobody can fetch any in between. Of 1000
        // lines, the 100 from 900 to 999 stay.
        run(100);
    };
    flood(0, 1000);
    EXPECT_TRUE(sandbox.logged("the oldest of 100 are dropped"));
    Texts newest;
    for (int i = 900; i < 1000; ++i)
        newest.push_back(engine::format("%sDATA,ACA,NORMAL,50.00Hz,%dA", STAMP.c_str(), i));
    EXPECT_EQ(takeRecords(), newest);

    flood(0, 3);
    EXPECT_EQ(meter->repository().size(), 3U);
}

TEST_F(Link, ReadsTheSameWhereverTheBytesAreCut) {
    connect();
    const std::string bytes = "ZAN5810BT,a\r\n??\00200BB3,0,2A1\003ZAN5810BT,\x90\xB3\r\n";
    // Both ends are included, where one half is empty. On the way the cut falls between CR and LF,
    // inside the frame and between the two bytes of a Shift-JIS character.
    for (size_t place = 0; place <= bytes.size(); ++place) {
        meter->sendCustomCommand("B3,9,", &receiver);
        // The empty piece gives the command a poll to go out in, so that the answer in the next
        // pieces finds it waiting.
        for (const std::string& piece : {std::string(), bytes.substr(0, place), bytes.substr(place)}) {
            ble.inbox = piece;
            run(100);
        }
        EXPECT_EQ(takeRecords(), (Texts{STAMP + "a", STAMP + "正"})) << place;
        EXPECT_EQ(std::exchange(receiver.heard, {}), Texts{"B3,0,2"}) << place;
    }
}

TEST_F(Link, RepeatsACommandOnceAndDropsItWhateverElseArrives) {
    connect();
    meter->sendCustomCommand("B3,9,", &receiver);
    meter->sendCustomCommand("B4,9,", &receiver);
    for (int second = 0; second < 10; ++second) {
        // None of these three answers B3 or B4: another command's reply, one cut short and an
        // empty frame. They must neither complete a command nor prolong its wait.
        ble.receiveFrame("00BB7,0,1A4");
        ble.receiveFrame("00BB");
        ble.receiveFrame("");
        run(1000);
    }
    // Each command goes out twice, 3.1 s apart, and then makes room for the next one. The last B4
    // is still waiting at 10000, so the answer below reaches it.
    EXPECT_EQ(ble.takeDiary(),
              (Diary{"100 <00AB3,9,A7>", "3200 <00AB3,9,A7>", "6300 <00AB4,9,A8>", "9400 <00AB4,9,A8>"}));
    answer("B4,0,1");
    EXPECT_EQ(receiver.heard, (Texts{"dropped B3,9,", "B4,0,1"}));
    EXPECT_EQ(meter->status, BTStatus::CONNECTED);
}

TEST_F(Link, ACommandGetsItsRepeatEvenWhenTheOneBeforeWasWithdrawn) {
    connect();
    meter->setWaveMode(true);
    meter->sendCustomCommand("B3,9,", &receiver);
    // By now the wave command has used up its first wait. If that were counted against its
    // successor, B3 would go out only once.
    run(3100);
    meter->clearCmd();
    ble.takeDiary();
    run(10000);
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 <00AB3,9,A7>", "3200 <00AB3,9,A7>"}));
}

TEST_F(Link, SendsThePendingCommandAgainAfterADropAndTheNextHandshake) {
    connect();
    meter->sendCustomCommand("B3,9,", &receiver);
    meter->sendCustomCommand("B4,9,", &receiver);
    ble.inbox = "ZAN5810BT,a\r\nZAN5810BT,cut sh";
    run(1000);
    ble.takeDiary();

    ble.status = BTStatus::DISCONNECTED;
    ble.echoes = true;
    run(1000);
    // The line that was waiting outlives the drop, but not the next connection: at the end only
    // "b" is there, without "a" or the half line.
    EXPECT_EQ(meter->repository().size(), 1u);
    run(2000);
    // B3 was already sent before the drop but not answered, so it stays at the head of the queue
    // and goes out again before B4.
    EXPECT_EQ(ble.takeDiary(), (Diary{"100 disconnect", "1100 connect", "2200 <00710F8>", "2300 <007B10A>",
                                      "2400 <00AB3,9,A7>", "2500 <00AB4,9,A8>"}));
    EXPECT_EQ(receiver.heard, (Texts{"B3,9,", "B4,9,"}));
    ble.inbox = "ZAN5810BT,b\r\n";
    run(100);
    EXPECT_EQ(takeRecords(), Texts{STAMP + "b"});
}

TEST_F(Link, KeepsTheQueueInOrder) {
    connect();
    meter->sendCustomCommand("B4,9,", &receiver);
    for (const bool on : {false, true}) {
        meter->setWaveMode(on);
        meter->setMMAMode(on);
        meter->setHarmMode(on);
    }
    meter->sendCustomCommand("B9", &receiver);
    // Nothing is left in front of B9 after this: neither the first B4 nor the mode commands are
    // heard before it.
    meter->clearCmd();
    meter->setWaveMode(true);
    meter->setWaveMode(true);
    meter->setMMAMode(false);
    meter->setHarmMode(MeterDevice::HARM_VOLTAGE);
    meter->setHarmMode(2);
    meter->sendCustomCommand("B4,9,", &receiver);
    EXPECT_FALSE(meter->sendCustomCommand("", nullptr));
    // The longest payload that fits a frame with a header has 121 characters, so 122 are refused
    // at once instead of blocking the queue.
    EXPECT_FALSE(meter->sendCustomCommand(std::string(122, 'x'), nullptr));

    ble.echoes = true;
    run(1000);
    // Equal commands are not merged, so BB is heard twice, while the two harmonic calls give a
    // single BD.
    EXPECT_EQ(receiver.heard, (Texts{"B9", "BB,0,1,", "BB,0,1,", "BA,0,0,", "BD,0,1,", "B4,9,"}));
}

TEST_F(Link, ForgetsTheReceiverOnceAReplyLeavesTheQueueEmpty) {
    connect();
    ble.echoes = true;
    // B4's reply leaves the queue empty, but its receiver queues B5 from within the call. The
    // meter must not forget it then, only after B5; so the reply to the MMA command is not heard.
    receiver.then = [&] {
        if (receiver.heard.size() == 1)
            meter->sendCustomCommand("B5,9,", &receiver);
    };
    meter->sendCustomCommand("B4,9,", &receiver);
    run(500);
    meter->setMMAMode(true);
    run(500);
    EXPECT_EQ(receiver.heard, (Texts{"B4,9,", "B5,9,"}));
}

TEST_F(Link, AReceiverMayGoAwayAtAnyTime) {
    connect();
    auto old = std::make_unique<Receiver>();
    meter->sendCustomCommand("B3,9,", old.get());
    run(100);
    old.reset();
    answer("B3,0,1");

    old = std::make_unique<Receiver>();
    // The function lives in the object that it destroys, while the meter is still in the middle of
    // handing over the reply.
    old->then = [&] { old.reset(); };
    meter->sendCustomCommand("B3,9,", old.get());
    meter->sendCustomCommand("B4,9,", old.get());
    run(100);
    answer("B3,0,1");
    EXPECT_FALSE(old);
    // Long enough for B4 to be sent, repeated and dropped, about 6.2 s, with no receiver left to
    // be told.
    run(7000);

    old = std::make_unique<Receiver>();
    meter->sendCustomCommand("B3,9,", old.get());
    run(100);
    meter->sendCustomCommand("BG,9,", &receiver);
    // The meter has one receiver, the latest. Its predecessor's end must not remove it, and it
    // also hears the reply to B3, which was sent for the other.
    old.reset();
    answer("B3,0,3");
    answer("BG,0,1");
    EXPECT_EQ(receiver.heard, (Texts{"B3,0,3", "BG,0,1"})) << "its successor stays";
}

TEST_F(Link, ARawFrameGoesOutAtOnceAndNeedsNoAnswer) {
    connect();
    const std::string tooLong(122, 'x');
    EXPECT_FALSE(meter->send(tooLong.data(), 122));
    EXPECT_TRUE(meter->send("B2", 2));
    run(10000);
    // The time 0 shows that send() writes within the call, not in the next poll. Nor does the
    // closing word end the link when it is sent this way.
    EXPECT_EQ(ble.takeDiary(), Diary{"0 <007B20B>"});
    EXPECT_EQ(meter->status, BTStatus::CONNECTED);
}

TEST_F(Link, RecoversFromNoiseAndDropsAtAnyMoment) {
    // A fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 random(1);
    const Texts tokens = {"\x02", "\x03", "\r", "\n", "\r\n", "00710", "007B1", "007B2", "00AB3", "ZAN5810BT,"};
    meter->connect();
    for (int round = 0; round < 40; ++round) {
        for (unsigned step = random() % 100; step > 0; --step) {
            for (unsigned count = random() % 50; count > 0; --count)
                ble.inbox += random() % 2 ? tokens[random() % tokens.size()] : std::string(1, char(random()));
            if (random() % 50 == 0)
                ble.inbox += std::string(random() % 20000, '\xFF');
            if (random() % 40 == 0)
                ble.status = BTStatus::DISCONNECTED;
            ble.echoes = random() % 2;
            meter->sendCustomCommand("B3,9,", &receiver);
            run(100);
        }
        // Quiet time for whatever state the noise has left: a time-out of 3 s, the second before
        // the next attempt and a whole handshake fit into it.
        ble.echoes = true;
        run(10000);
        takeRecords();
        receiver.heard.clear();

        meter->sendCustomCommand("B4,9,", &receiver);
        run(200);
        ble.inbox = "ZAN5810BT,good\r\n";
        run(100);
        ASSERT_EQ(receiver.heard, Texts{"B4,9,"}) << round;
        ASSERT_EQ(takeRecords(), Texts{STAMP + "good"}) << round;
    }
}

TEST_F(Link, TheOtherInstrumentsShakeHandsInTheirOwnWords) {
    const std::pair<engine::Ptr<HandshakeDevice>, Diary> cases[] = {
        {BT10Device::create(model, "#1", "00:11"),
         {"100 connect", "1200 <00710F8>", "1300 <007B10A>", "2100 <007B20B>", "2200 <00711F9>", "2400 disconnect"}},
        {BTZ1Device::create(model, "#1", "00:11"),
         {"100 connect", "1200 <Z18B>", "1300 <B173>", "2100 <B274>", "2200 <Z28C>", "2400 disconnect"}},
    };
    // Both diaries have the same times, since the course of the handshake is shared and only the
    // words differ. The second device sends its words without a header: Z1 and its checksum 8B.
    for (const auto& [device, diary] : cases) {
        device->connect();
        ble.run(*device, 2000);
        device->disconnect();
        ble.run(*device, 1000);
        EXPECT_EQ(ble.takeDiary(), diary);

        // They take no replies, so even an answered frame runs into the time-out.
        device->connect();
        ble.run(*device, 2000);
        ble.takeDiary();
        device->sendB1();
        ble.run(*device, 3000);
        // takeDiary() also sets the clock to 0 again, so the next device starts with the same
        // times.
        EXPECT_EQ(ble.takeDiary().back(), "3000 disconnect");
    }
}
