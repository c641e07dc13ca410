/*
 * Shows a critical message box, whose exec runs its own event loop until it is closed.
 */
#include "host/app/Refusal.h"

#include <QMessageBox>

namespace host {

void showRefusal(const QString& reason) {
    QMessageBox box(QMessageBox::Critical, "Ampello", reason, QMessageBox::Ok);
    box.exec();
}

} // namespace host
