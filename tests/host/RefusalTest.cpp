/*
 * Shows the refusal window off screen and lets a timer look at it, note its texts and press its
 * button, since showRefusal() does not return while the window is open. The checks on what was
 * seen follow afterwards.
 */
#include "host/app/Refusal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

/// What a user saw in the message window before pressing its one button.
struct Seen {
    QString title;
    QString text;
    QStringList buttons;
};

} // namespace

TEST(Refusal, AWindowSaysWhyTheAppDoesNotStartAndGoesWithOK) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 0;
    const QApplication qt(argumentCount, nullptr);
    const QString reason = "The folder /media/usb/Ampello cannot be created or written to.";

    std::optional<Seen> seen;
    // Queued before the window exists, it fires in the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no window";
        seen = Seen{box->windowTitle(), box->text(), {}};
        // The ampersand marks a shortcut key: "&OK" becomes "OK".
        for (QAbstractButton* button : box->buttons())
            seen->buttons << button->text().remove('&');
        if (const QString folder = qEnvironmentVariable("AMPELLO_SCREENSHOTS"); !folder.isEmpty()) {
            EXPECT_TRUE(box->grab().save(folder + "/refusal.png"));
        }
        box->buttons().value(0)->click();
    });
    host::showRefusal(reason);

    // Empty if the timer found no window, as its ASSERT_NE leaves just the lambda.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Ampello");
    EXPECT_EQ(seen->text, reason);
    EXPECT_EQ(seen->buttons, QStringList{"OK"});
}
