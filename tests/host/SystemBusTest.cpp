#include "host/SystemBus.h"

#include "tests/host/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QPointer>
#include <gtest/gtest.h>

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
