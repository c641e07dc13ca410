// The least that a Qt program with a window can be: the reference for the time to the first frame.

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        std::fputs("first frame\n", stderr);
    }
};

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    BareWindow window;
    window.resize(540, 960);
    window.show();
    return QApplication::exec();
}
