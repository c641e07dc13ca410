/*
 * Loads font resources, measures and wraps lines, and turns them into images. Measuring, wrapping
 * and drawing share one font per name, held at a fixed shaping size, and convert by the ratio of
 * `size` to that size, which keeps widths and drawn glyphs in proportion. Finished images stay in
 * a cache.
 */
#include "engine/render/Font.h"

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/render/QtTypes.h"

#include <QCache>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <map>

namespace engine {
namespace {

/// Text is shaped at this size, unhinted, and scaled from there.
constexpr int SHAPING_SIZE = 64;

// In ems. With these, capitals and digits stand in the middle of their line.
constexpr float LINE_HEIGHT = 1.3f;
// From the top of the line down to the baseline.
constexpr float ASCENT = 1.02f;

/// Twice what the fullest screen shows. Every new reading is a new line, so the cache is always full.
constexpr int CACHED_LINES = 300;
constexpr float MAX_RASTER_WIDTH = 8192;

QFont loadFont(const std::string& name) {
    const QString path = QString::fromStdString(Files::findResource(name));
    QFont font;
    if (const auto families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
        !families.empty()) {
        // The family name alone does not tell which face the file holds, so style and weight are
        // read from the file itself.
        const QRawFont face(path, SHAPING_SIZE);
        font = QFont(families.first());
        font.setStyleName(face.styleName());
        font.setWeight(QFont::Weight(face.weight()));
    }
    // Set after the family was chosen, since that assignment replaces the whole font. A resource
    // that did not load leaves Qt's default font, shaped the same way.
    font.setPixelSize(SHAPING_SIZE);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

const QFont& shapingFont(const std::string& name) {
    // Never destroyed: a font must not be let go after Qt's application object is gone.
    static auto* fonts = new std::map<std::string, QFont>;
    const auto found = fonts->find(name);
    // Map entries stay where they are when others are added, so the returned reference remains
    // valid.
    return found != fonts->end() ? found->second : fonts->emplace(name, loadFont(name)).first->second;
}

} // namespace

QFont toQtFont(const std::string& fontName, int pixelSize) {
    QFont font = shapingFont(fontName);
    // Qt takes only pixel sizes above zero.
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

float Font::lineHeight() const {
    return size * LINE_HEIGHT;
}

int Font::margin() const {
    return int(size / 4) + 1;
}

float Font::measure(const std::string& line) const {
    if (line.empty())
        return 0;
    // An advance of 320 at the shaping size is 80 for size 16.
    return QFontMetricsF(shapingFont(name)).horizontalAdvance(QString::fromStdString(line)) * size / SHAPING_SIZE;
}

std::vector<std::string> Font::wrap(const std::string& line, float width) const {
    QTextLayout layout(QString::fromStdString(line), shapingFont(name));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    std::vector<std::string> lines;
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        // The width goes the other way, into shaping units: 100 at size 16 becomes 400. `size`
        // must not be zero.
        piece.setLineWidth(width * SHAPING_SIZE / size);
        // Trimming drops the space at which a line was broken.
        lines.push_back(layout.text().mid(piece.textStart(), piece.textLength()).trimmed().toStdString());
    }
    layout.endLayout();
    return lines;
}

QImage Font::rasterise(const std::string& line, Color color) const {
    static QCache<QByteArray, QImage> cache(CACHED_LINES);
    // Whatever changes the pixels must be in the key. Sizes that agree to two decimals share an
    // image.
    const auto key = QByteArray::fromStdString(format("%s %.2f %x ", name.c_str(), size, toQt(color).rgba()) + line);
    if (const QImage* image = cache.object(key))
        return *image;

    // Text beyond the width limit is cut off.
    QImage image(qCeil(std::min(measure(line), MAX_RASTER_WIDTH)) + 2 * margin(), qCeil(lineHeight()) + 2 * margin(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // `drawText` places the baseline at y 0, here moved to a whole pixel: for size 20, 20.4 rounds
    // to 20.
    painter.translate(margin(), margin() + std::round(size * ASCENT));
    painter.scale(size / SHAPING_SIZE, size / SHAPING_SIZE);
    painter.setFont(shapingFont(name));
    painter.setPen(toQt(color));
    painter.drawText(0, 0, QString::fromStdString(line));
    painter.end();

    // The cache owns its copy and may delete it when room is needed, so the caller gets another
    // one.
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace engine
