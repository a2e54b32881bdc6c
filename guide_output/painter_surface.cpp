/*
 * Draws the guide's clears, lines, boxes and text with a QPainter, taking coordinates in
 * millimetres and turning them into pixels at the surface's dots per inch. The painter is either
 * borrowed from the caller, or begun by ActivePainter at the first output and ended by End or the
 * destructor. Each drawing call adds one to m_outputCount. Fonts are cached per name and style as
 * one face at FacePixels, with raw copies at each whole pixel size for measuring. Shaped texts are
 * cached per font and text, so a width is summed from cached glyphs, kerning and per-size
 * advances.
 */
#include "guide_output/painter_surface.h"

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "shell/window_look.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double MillimetresPerInch = 25.4;
constexpr double PointsPerInch = 72;
// Qt refuses sizes of zero and below; a size this small draws nothing one could read anyway.
constexpr double SmallestDrawnPoints = 0.25;
} // namespace

PainterSurface::PainterSurface(QPaintDevice* device, double dotsPerInch)
    : m_device(device), m_dotsPerInch(dotsPerInch)
{
}

PainterSurface::PainterSurface(QPainter* painter, double dotsPerInch)
    : m_borrowedPainter(painter), m_dotsPerInch(dotsPerInch)
{
}

PainterSurface::~PainterSurface()
{
    // A surface that owns its painter ends it here, so the painter is ended even when End was
    // never called.
    End();
}

void PainterSurface::SetPrinter(int resolutionX)
{
    m_isPrinter = true;
    m_printerResolutionX = resolutionX;
}

bool PainterSurface::IsActive() const
{
    if (m_borrowedPainter)
        return m_borrowedPainter->isActive();
    return m_ownPainter && m_ownPainter->isActive();
}

bool PainterSurface::End()
{
    if (!m_ownPainter)
        return true;
    // A painter that never became active has nothing to end and counts as success. The painter is
    // dropped either way, so the next output begins a fresh one.
    const bool ended = !m_ownPainter->isActive() || m_ownPainter->end();
    m_ownPainter.reset();
    return ended;
}

QPaintDevice* PainterSurface::Device() const
{
    return m_borrowedPainter ? m_borrowedPainter->device() : m_device;
}

QPainter& PainterSurface::ActivePainter()
{
    if (m_borrowedPainter)
        return *m_borrowedPainter;
    if (!m_ownPainter) {
        auto painter = std::make_unique<QPainter>();
        // begin runs only here, at the first output. So a device that cannot be painted on shows
        // up as a GuideError from a drawing call, not from the constructor.
        if (!painter->begin(m_device))
            throw GuideError(QCoreApplication::translate("PainterSurface", "The page cannot be drawn on"),
                             ErrorNumber::InternalError, QStringLiteral("DrawingSurface"));
        m_ownPainter = std::move(painter);
    }
    return *m_ownPainter;
}

double PainterSurface::Pixels(double millimetres) const
{
    // For example, 25.4 mm at 300 dots per inch gives 300 pixels.
    return millimetres * m_dotsPerInch / MillimetresPerInch;
}

QPointF PainterSurface::Pixels(QPointF millimetres) const
{
    return {Pixels(millimetres.x()), Pixels(millimetres.y())};
}

QPen PainterSurface::CurrentPen(const QColor& colour) const
{
    // Dotted lines ignore the draw width: they are always one pixel wide, with flat ends.
    if (m_drawStyle == DrawStyle::Dotted)
        return QPen(colour, 1, Qt::DotLine, Qt::FlatCap);
    // Square ends and mitred corners keep the wide lines of the grid meeting without notches.
    return QPen(colour, m_drawWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void PainterSurface::Cls()
{
    QPainter& painter = ActivePainter();
    ++m_outputCount;
    const QPaintDevice* device = Device();
    const double ratio = device->devicePixelRatioF();
    painter.save();
    // The fill is in logical coordinates with the caller's transform removed: a 1600 by 1200 pixel
    // image at ratio 2 fills 0 to 800 by 0 to 600. save and restore then give the caller's
    // transform back.
    painter.resetTransform();
    painter.fillRect(QRectF(0, 0, device->width() / ratio, device->height() / ratio), Qt::white);
    painter.restore();
    // Clearing also returns the text position to the top-left corner.
    m_currentX = 0;
    m_currentY = 0;
}

void PainterSurface::Line(QPointF from, QPointF to, const QColor& colour)
{
    QPainter& painter = ActivePainter();
    ++m_outputCount;
    painter.setPen(CurrentPen(colour));
    painter.drawLine(Pixels(from), Pixels(to));
}

void PainterSurface::LineBox(QPointF corner1, QPointF corner2, const QColor& colour)
{
    QPainter& painter = ActivePainter();
    ++m_outputCount;
    painter.setPen(CurrentPen(colour));
    if (m_fillStyle == FillStyle::Solid)
        painter.setBrush(colour);
    else
        painter.setBrush(Qt::NoBrush);
    // normalized lets the two corners be given in any order.
    painter.drawRect(QRectF(Pixels(corner1), Pixels(corner2)).normalized());
}

void PainterSurface::LineFilledBox(QPointF corner1, QPointF corner2, const QColor& colour)
{
    QPainter& painter = ActivePainter();
    ++m_outputCount;
    painter.setPen(CurrentPen(colour));
    painter.setBrush(colour);
    painter.drawRect(QRectF(Pixels(corner1), Pixels(corner2)).normalized());
}

void PainterSurface::SetDrawWidth(double pixels)
{
    // No device draws a line thinner than one pixel.
    m_drawWidth = std::max(1, int(RoundHalfEven(pixels)));
}

void PainterSurface::SetFontName(const QString& name)
{
    m_fontName = name;
    // Drops the cached face pointer so that CurrentFace looks up the new name. A size change needs
    // no such reset, since size only chooses a sized copy within the face.
    m_face = nullptr;
}

void PainterSurface::SetFontSize(double points)
{
    m_fontSize = points;
}

void PainterSurface::SetFontBold(bool bold)
{
    m_bold = bold;
    m_face = nullptr;
}

void PainterSurface::SetFontItalic(bool italic)
{
    m_italic = italic;
    m_face = nullptr;
}

PainterSurface::Face& PainterSurface::CurrentFace()
{
    if (!m_face) {
        const FaceKey key{m_fontName, m_bold, m_italic};
        auto found = m_faces.find(key);
        if (found == m_faces.end()) {
            QFont font(m_fontName);
            font.setPixelSize(FacePixels);
            font.setBold(m_bold);
            font.setItalic(m_italic);
            const QPaintDevice* device = Device();
            // Tying the font to the device gives it the device's resolution for its metrics.
            if (device)
                font = QFont(font, device);
            // Nodes of a std::map do not move when others are inserted, so m_face stays valid
            // while further faces are added.
            found = m_faces.emplace(key, Face{font, QRawFont::fromFont(font), {}}).first;
        }
        m_face = &found->second;
    }
    return *m_face;
}

int PainterSurface::EmPixels() const
{
    // Qt makes a font of a point size at the device's own resolution, to the hundredth of a pixel and then
    // to the whole pixel; the surface's pixels may be finer or coarser than the device's (a page image
    // drawn for a screen of another resolution), so the size is first scaled to match.
    const QPaintDevice* device = Device();
    const double deviceDpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : m_dotsPerInch;
    const double points = std::max(SmallestDrawnPoints, m_fontSize) * (m_dotsPerInch / deviceDpi);
    // Point size 8 at 96 dpi on a 96 dpi device gives floor((8 × 96 × 100 + 50) / 72) / 100 =
    // 10.67, which rounds to 11 pixels to the em.
    const double pixels = std::floor((points * deviceDpi * 100 + 50) / PointsPerInch) / 100;
    return std::max(1, qRound(pixels));
}

PainterSurface::Sized& PainterSurface::SizedFace()
{
    Face& face = CurrentFace();
    const int pixels = EmPixels();
    auto found = face.sized.find(pixels);
    if (found == face.sized.end()) {
        // A raw copy at another size shares the face's font file and settings: it asks fontconfig nothing.
        QRawFont sized = face.raw;
        sized.setPixelSize(pixels);
        found = face.sized.emplace(pixels, Sized{sized, {}}).first;
    }
    return found->second;
}

const PainterSurface::Shaped& PainterSurface::Shape(const QString& text)
{
    // A long session meets new names: the memory is let go now and then rather than kept growing.
    constexpr qsizetype MostMeasured = 20000;
    // Clearing or inserting may move entries, so a reference returned by Shape holds only until
    // the next call.
    if (m_measured.size() >= MostMeasured)
        m_measured.clear();
    const Measured key{m_fontName, m_bold, m_italic, text};
    const auto found = m_measured.constFind(key);
    if (found != m_measured.cend())
        return *found;
    const Face& face = CurrentFace();
    QTextLayout layout(text, face.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width far beyond any text keeps the whole string on one line, so horizontalAdvance is its
    // full width.
    line.setLineWidth(std::numeric_limits<int>::max() / 4);
    layout.endLayout();
    Shaped shaped;
    shaped.facePixelsWidth = line.horizontalAdvance();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // Glyph indices of a fallback font mean nothing in this face, so such a text keeps only
        // its overall width.
        if (run.rawFont() != face.raw) {
            shaped.otherFont = true;
            break;
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
        // Kerning is turned from pixels at FacePixels into font units, so the same value serves
        // every size.
        const double unitsPerPixel = face.raw.unitsPerEm() / face.raw.pixelSize();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            shaped.glyphs.append(glyphs[i]);
            const double kerning =
                i + 1 < glyphs.size() ? positions[i + 1].x() - positions[i].x() - advances[i].x() : 0;
            shaped.kerning.append(qRound(kerning * unitsPerPixel));
        }
    }
    return *m_measured.insert(key, shaped);
}

double PainterSurface::MeasureWidth(const QString& text)
{
    const Shaped& shaped = Shape(text);
    Sized& sized = SizedFace();
    const int pixels = int(sized.raw.pixelSize());
    if (shaped.otherFont)
        return shaped.facePixelsWidth * pixels / FacePixels;
    // The shaper adds each glyph's advance at the font's size, in 64ths of a pixel, and each kerning scaled
    // from the face's units to 64ths of a pixel by a 16.16 multiplier, rounded.
    const qint64 multiplier = (qint64(pixels) * 64 << 16) / qint64(sized.raw.unitsPerEm());
    qint64 sixtyFourths = 0;
    for (qsizetype i = 0; i < shaped.glyphs.size(); ++i) {
        const quint32 glyph = shaped.glyphs[i];
        auto advance = sized.advances.constFind(glyph);
        if (advance == sized.advances.cend()) {
            const QList<QPointF> advances =
                sized.raw.advancesForGlyphIndexes({glyph}, QRawFont::SeparateAdvances);
            advance =
                sized.advances.insert(glyph, advances.isEmpty() ? 0 : qRound(advances.first().x() * 64));
        }
        sixtyFourths += *advance + ((shaped.kerning[i] * multiplier + 32768) >> 16);
    }
    return sixtyFourths / 64.0;
}

double PainterSurface::TextWidth(const QString& text)
{
    // Turns pixels back into millimetres. A resolution of zero or below gives 0 rather than a
    // division by it.
    return Pixels(1) > 0 ? MeasureWidth(text) / Pixels(1) : 0;
}

double PainterSurface::TextHeight(const QString&)
{
    if (Pixels(1) <= 0)
        return 0;
    const QRawFont& sized = SizedFace().raw;
    // The height is the sized font's ascent plus descent in millimetres, whatever the text.
    return (sized.ascent() + sized.descent()) / Pixels(1);
}

void PainterSurface::PrintText(const QString& text, TextEnd end)
{
    QPainter& painter = ActivePainter();
    ++m_outputCount;
    if (!text.isEmpty()) {
        const QRawFont& sized = SizedFace().raw;
        const Face& face = CurrentFace();
        // The face font is drawn scaled from FacePixels to the size the text is measured at, so
        // drawing and measuring agree.
        const double scale = sized.pixelSize() / FacePixels;
        const double ascent = sized.ascent();
        painter.save();
        painter.setFont(face.font);
        painter.setPen(Qt::black);
        // A white background is painted behind the text only when neither the font nor the
        // background is transparent.
        const bool opaque = !m_fontTransparent && !m_backgroundTransparent;
        painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter.setBackground(Qt::white);
        // The current position is the top of the text. Adding the ascent puts the baseline where
        // drawText at y 0 expects it.
        painter.translate(Pixels(m_currentX), Pixels(m_currentY) + ascent);
        painter.scale(scale, scale);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
    // The current position moves even for empty text: down one line height and back to the left
    // edge for a new line, or otherwise right by the text's width.
    if (end == TextEnd::NewLine) {
        m_currentX = 0;
        m_currentY += TextHeight(text);
    } else {
        m_currentX += TextWidth(text);
    }
}

int PainterSurface::DeviceResolutionX() const
{
    // A printer reports the resolution given to SetPrinter, which may be 0. Any other surface
    // reports the device's logical resolution, or 0 without a device.
    if (m_isPrinter)
        return m_printerResolutionX;
    const QPaintDevice* device = Device();
    return device ? device->logicalDpiX() : 0;
}

void PainterSurface::SetTransparentBackground()
{
    m_backgroundTransparent = true;
}
