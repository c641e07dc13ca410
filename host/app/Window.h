#pragma once

#include "engine/base/Geometry.h"

#include <QTimer>
#include <QWidget>

namespace host {

/// The engine's drawing surface on the desktop. The mouse is the finger.
class Window : public QWidget {
public:
    static constexpr int SMALLEST_SIDE = 240;

    /// The largest 9:16 portrait that fits the screen, up to 540 x 960.
    static QSize defaultSize();

    explicit Window(QSize size);

    /// In the screen's own pixels.
    engine::Size frameSize() const;
    /// Tells the app of the window's size now, without waiting for a resize to settle.
    void reportSize();
    /// Asks for a repaint of what has changed, if anything has.
    void repaintDamage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    engine::Vec2 toScene(QPointF position) const;

    QTimer _settling;
    qreal _reportedDensity;
    bool _hasPainted = false;
};

} // namespace host
