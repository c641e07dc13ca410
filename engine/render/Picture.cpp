/*
 * Resource pictures are read through a process-wide cache keyed by name, while rendered and tinted
 * ones are made afresh and stay out of it. A picture never changes its pixels in place: each
 * change of look makes a new image, which copies then share.
 */
#include "engine/render/Picture.h"

#include "engine/base/Files.h"
#include "engine/render/Canvas.h"
#include "engine/render/QtTypes.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace engine {
namespace {

float contentScale = 1;
std::map<std::string, Picture> loaded;

} // namespace

Picture Picture::load(const std::string& name) {
    const auto [entry, isNew] = loaded.try_emplace(name);
    Picture& picture = entry->second;
    // A missing resource is remembered too: its entry stays null, so later loads of the name do
    // not search again.
    if (isNew && !name.empty()) {
        const QImage image(QString::fromStdString(Files::findResource(name)));
        picture._name = name;
        picture._pixelsPerUnit = contentScale;
        if (!image.isNull())
            picture._image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return picture;
}

void Picture::setContentScale(float scale) {
    contentScale = scale;
    // The cached pictures carry the old scale. Copies held elsewhere keep both their pixels and
    // that scale.
    loaded.clear();
}

Picture Picture::render(Size pixels, const std::function<void(Canvas&)>& draw) {
    auto image = std::make_shared<QImage>(qRound(pixels.width), qRound(pixels.height), QImage::Format_RGB32);
    image->fill(Qt::black);
    QPainter painter(image.get());
    Canvas canvas(painter);
    draw(canvas);

    Picture picture;
    picture._image = image;
    return picture;
}

Size Picture::getSize() const {
    // An image 200 pixels wide at 2 pixels to the unit is 100 units wide.
    return _image ? Size{_image->width() / _pixelsPerUnit, _image->height() / _pixelsPerUnit} : Size{};
}

Picture Picture::tinted(Color color) const {
    if (!_image || color == WHITE)
        return *this;
    auto image = std::make_shared<QImage>(*_image);
    QPainter painter(image.get());
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image->rect(), toQt(color));
    // The fill has also covered see-through pixels, so this pass cuts the result back by the
    // original's alpha.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, *_image);

    Picture picture = *this;
    picture._image = image;
    return picture;
}

} // namespace engine
