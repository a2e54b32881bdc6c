#include "guide_output/page_picture.h"

#include "guide/guide_text.h"
#include "guide_files/large_block.h"

#include <QPaintEvent>
#include <QPainter>
#include <limits>

namespace {
constexpr double MillimetresPerInch = 25.4;
constexpr double MetresPerInch = 0.0254;

int WholePixels(double millimetres, double dotsPerInch)
{
    return int(RoundHalfEven(millimetres * dotsPerInch / MillimetresPerInch));
}

// An image of the page in memory of its own (a page at 96 dpi takes 3.5 MB), which the image gives
// back when it goes.
QImage PageImage(QSize size)
{
    constexpr qsizetype BytesPerPixel = 4;
    const qsizetype bytesPerLine = qsizetype(size.width()) * BytesPerPixel;
    // Sizes QImage itself would refuse are left to it.
    if (size.isEmpty() || bytesPerLine * size.height() > std::numeric_limits<int>::max())
        return QImage(size, QImage::Format_RGB32);
    auto* block = new LargeBlock(std::size_t(bytesPerLine) * std::size_t(size.height()));
    if (!block->data()) {
        delete block;
        return QImage(size, QImage::Format_RGB32);
    }
    return QImage(
        reinterpret_cast<uchar*>(block->data()), size.width(), size.height(), bytesPerLine,
        QImage::Format_RGB32, [](void* info) { delete static_cast<LargeBlock*>(info); }, block);
}
} // namespace

PagePicture::PagePicture(QWidget* parent) : QWidget(parent)
{
    // The image covers the whole picture, so nothing needs to be painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetPageSize(QSizeF(1, 1), 96);
}

PagePicture::~PagePicture() = default;

void PagePicture::SetPageSize(QSizeF millimetres, double dotsPerInch, double zoom)
{
    m_surface.reset();
    m_zoom = zoom;
    const QSize pixels(WholePixels(millimetres.width(), dotsPerInch * zoom),
                       WholePixels(millimetres.height(), dotsPerInch * zoom));
    const double ratio = devicePixelRatioF();
    m_image = PageImage(pixels * ratio);
    m_image.setDevicePixelRatio(ratio * zoom);
    // Text is sized by the image's resolution: the same as the screen's, as on the screen itself.
    m_image.setDotsPerMeterX(int(RoundHalfEven(dotsPerInch / MetresPerInch)));
    m_image.setDotsPerMeterY(int(RoundHalfEven(dotsPerInch / MetresPerInch)));
    m_image.fill(Qt::white);
    m_surface = std::make_unique<PainterSurface>(&m_image, dotsPerInch);
    resize(pixels);
    update();
}

PainterSurface& PagePicture::Surface()
{
    update();
    return *m_surface;
}

QImage PagePicture::Image()
{
    m_surface->End();
    return m_image;
}

void PagePicture::paintEvent(QPaintEvent* event)
{
    // The drawing is finished by the time the window system asks for a repaint.
    m_surface->End();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // A zoomed image is drawn at its own pixels, which the widget's size is made of.
    if (m_zoom == 1)
        painter.drawImage(QPoint(0, 0), m_image);
    else
        painter.drawImage(QRectF(rect()), m_image);
}
