#include "host/SystemBus.h"

#include "tests/host/PrivateBus.h"
#include "tests/rig/Sandbox.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QPointer>
#include <gmock/gmock.h>

namespace {

int argumentCount = 0;

/// The bus itself answers this.
QDBusMessage askTheBusForItsId() {
    return QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                          "GetId");
}

/// Takes the events, in real time, until the condition holds or a minute has passed.
bool eventually(const std::function<bool()>& condition) {
    for (const QDeadlineTimer patience(std::chrono::minutes(1)); !condition() && !patience.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return condition();
}

/// Answered by the bus once it has dealt with everything that this connection sent before.
void pingTheBus(const QDBusConnection& connection) {
    EXPECT_EQ(connection.call(askTheBusForItsId()).type(), QDBusMessage::ReplyMessage);
}

class OverTheBus : public testing::Test {
protected:
    QCoreApplication qt{argumentCount, nullptr};
    PrivateBus bus;
    QObject owner;
    std::vector<QDBusMessage> answers;
    host::BusAnswer keep = [this](const QDBusMessage& answer) { answers.push_back(answer); };
};

} // namespace

TEST_F(OverTheBus, AnswersOnceAndLetsGoOfTheQuestion) {
    const QPointer<QObject> question = host::askSystemBus(&owner, askTheBusForItsId(), keep);
    EXPECT_TRUE(answers.empty()) << "the asker has not yet kept the question";
    ASSERT_TRUE(eventually([&] { return !answers.empty() && !question; }));
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(answers[0].arguments().value(0).toString().isEmpty());
}

TEST_F(OverTheBus, AQuestionDeletedBeforeItsAnswerIsNeverAnswered) {
    delete host::askSystemBus(&owner, askTheBusForItsId(), keep);
    bool isLaterAnswered = false;
    host::askSystemBus(&owner, askTheBusForItsId(), [&](const QDBusMessage&) { isLaterAnswered = true; });
    ASSERT_TRUE(eventually([&] { return isLaterAnswered; }));
    EXPECT_TRUE(answers.empty());
}

TEST(WithoutASystemBus, TheAnswerIsAnErrorThatStillComesFromTheEventLoop) {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent");
    const QCoreApplication qt(argumentCount, nullptr);
    QObject owner;
    std::vector<QDBusMessage> answers;
    const QPointer<QObject> question =
        host::askSystemBus(&owner, askTheBusForItsId(), [&](const QDBusMessage& answer) { answers.push_back(answer); });
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(eventually([&] { return !answers.empty() && !question; }));
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(QDBusError(answers[0]).type(), QDBusError::Disconnected);
}

TEST_F(OverTheBus, ASignalIsHeardFromTheOwnerOfTheServiceAlone) {
    const Sandbox sandbox;
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), "service");
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), "other");
    ASSERT_TRUE(service.registerService("app.ampello.Test"));
    std::vector<QString> heard;
    const host::BusSignal listening(
        {"app.ampello.Test", "/app/ampello", "app.ampello.Test", "Said"},
        [&](const QDBusMessage& message) { heard.push_back(message.arguments()[0].toString()); }, &owner);
    // Once the bus has answered the app, whose connection this process shares, the app has heard of the owner.
    pingTheBus(QDBusConnection::systemBus());
    QCoreApplication::processEvents();

    // Once the bus has answered the sender it has sent the signal on, and once it has answered the app, the app has it.
    const auto say = [&](QDBusConnection& from, const QString& text) {
        from.send(QDBusMessage::createSignal("/app/ampello", "app.ampello.Test", "Said") << text);
        pingTheBus(from);
        pingTheBus(QDBusConnection::systemBus());
        QCoreApplication::processEvents();
    };
    say(other, "impostor");
    say(service, "owner");
    EXPECT_TRUE(sandbox.logged("is not app.ampello.Test, and its Said is not heard"));

    // The name changes hands, and the signal with it.
    ASSERT_TRUE(service.unregisterService("app.ampello.Test"));
    ASSERT_TRUE(other.registerService("app.ampello.Test"));
    pingTheBus(QDBusConnection::systemBus());
    QCoreApplication::processEvents();
    say(service, "former owner");
    say(other, "new owner");
    EXPECT_THAT(heard, testing::ElementsAre("owner", "new owner"));

    QDBusConnection::disconnectFromBus("service");
    QDBusConnection::disconnectFromBus("other");
}
