// The painter surface that the preview page and the printer draw through: millimetres to device
// pixels, pens in whole pixels, fonts sized the same on every resolution, and the text position.

#include "guide/guide_error.h"
#include "guide_output/painter_surface.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QtTest>

namespace {
// Pixel counts throughout are millimetres × dots per inch / 25.4; for example, 10 mm at 96 dpi is
// 37.8, which rounds to 38 pixels.
constexpr double MillimetresPerInch = 25.4;

// A white page of width x height millimetres at dotsPerInch, whose own resolution says the same.
QImage Page(double width, double height, double dotsPerInch)
{
    // Each side is rounded to whole pixels, so a 10 × 10 mm page at 96 dpi is 38 × 38 pixels and
    // at 300 dpi is 118 × 118.
    QImage image(QSize(qRound(width * dotsPerInch / MillimetresPerInch),
                       qRound(height * dotsPerInch / MillimetresPerInch)),
                 QImage::Format_RGB32);
    // Dots per metre is dots per inch / 0.0254; 96 dpi gives qRound(3779.5…) = 3780. This makes
    // the image report the same resolution the surface is given, unless a test sets another
    // afterwards.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    // A QImage's pixels start uninitialised, so the white fill is what lets later pixel counts
    // treat anything dark as drawn.
    image.fill(Qt::white);
    return image;
}

// Mid-grey is the cut: the box grey of 230 used below counts as light, and only pixels darker than
// 128 count as ink.
bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Both ends of the range are inclusive, so fromY = toY counts one pixel; callers must keep the
// range inside the image.
int DarkPixelsInColumn(const QImage& image, int x, int fromY, int toY)
{
    int count = 0;
    for (int y = fromY; y <= toY; ++y)
        count += IsDark(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Pixels that are neither the grey of the box nor dark text: what an opaque text background leaves.
int WhitePixels(const QImage& image, const QRect& area)
{
    // The right() and bottom() of a QRect are inclusive, and the loops include them; only pixels
    // exactly equal to white are counted.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    }
    return count;
}
} // namespace

// Each slot ending in _data adds named rows for the slot of the same name without the suffix, and
// Qt Test runs that slot once per row, reading the row's columns with QFETCH.
class TestPainterSurface : public QObject
{
    Q_OBJECT

  private slots:
    void drawWidthIsWholePixels_data();
    void drawWidthIsWholePixels();
    void fontSizeReadBackAlwaysGoesDown();
    void textIsTheSameSizeOnEveryResolution_data();
    void textIsTheSameSizeOnEveryResolution();
    void fontNamesResolveToMetricCompatibleFonts();
    void measurementsAreThoseOfAFontOfEachSize_data();
    void measurementsAreThoseOfAFontOfEachSize();
    void printTextMovesThePosition();
    void drawingBeginsAtTheFirstOutput();
    void pageThatCannotBeDrawnOnIsAnError();
    void borrowedPainterStaysWithItsOwner();
    void clsClearsToWhite();
    void linesAreDrawnWithTheirPenWidthInDevicePixels_data();
    void linesAreDrawnWithTheirPenWidthInDevicePixels();
    void boxesAndFillStyle();
    void textBackground_data();
    void textBackground();
    void resolutionOfThePage();
    void measurementDoesNotHangOnWhatWasMeasuredBefore_data();
    void measurementDoesNotHangOnWhatWasMeasuredBefore();
};

// The rows expect rounding to the nearest whole pixel with halves going to the even neighbour, and
// a floor of one. qRound would give 3 for 2.5 and 13 for 12.5, so these rows tell the two apart.
void TestPainterSurface::drawWidthIsWholePixels_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<int>("pixels");

    QTest::newRow("whole") << 3.0 << 3;
    QTest::newRow("6.25") << 6.25 << 6;
    QTest::newRow("7.8125") << 7.8125 << 8;
    QTest::newRow("10.9375") << 10.9375 << 11;
    QTest::newRow("half to the even 12") << 12.5 << 12;
    QTest::newRow("half to the even 2") << 2.5 << 2;
    QTest::newRow("half to the even 4") << 3.5 << 4;
    // A width under half a pixel would round to 0; the surface is expected to keep at least one
    // pixel.
    QTest::newRow("never below one pixel") << 0.3 << 1;
}

void TestPainterSurface::drawWidthIsWholePixels()
{
    QFETCH(double, asked);
    QFETCH(int, pixels);
    // Nothing is drawn here; the page only gives the surface a device to work on.
    QImage image = Page(10, 10, 96);
    PainterSurface surface(&image, 96);
    surface.SetDrawWidth(asked);
    QCOMPARE(surface.DrawWidth(), pixels);
}

// The renderer shrinks a text in half-point steps by reading the size back; the loop ends only if the
// size read back goes down with every step.
void TestPainterSurface::fontSizeReadBackAlwaysGoesDown()
{
    for (double dotsPerInch : {96.0, 300.0, 1200.0}) {
        QImage image = Page(10, 10, dotsPerInch);
        PainterSurface surface(&image, dotsPerInch);
        surface.SetFontName(QStringLiteral("Times New Roman"));
        surface.SetFontSize(16);
        // From 16 pt down to 4 pt in half-point steps takes (16 − 4) / 0.5 = 24 steps.
        int steps = 0;
        const QString text = QStringLiteral("A name far too long for any box on the page");
        // The text stays wider than 5 mm even at 4 pt, so only the size bound ends the loop.
        while (surface.TextWidth(text) > 5 && surface.FontSize() > 4) {
            const double before = surface.FontSize();
            surface.SetFontSize(surface.FontSize() - 0.5);
            QVERIFY(surface.FontSize() < before);
            // The guard fails the test, which ends the loop, when the size read back stops going
            // down after more than 24 steps.
            QVERIFY(++steps <= 24);
        }
        QCOMPARE(steps, 24);
        // An exact 4.0 is expected, so each step must take off exactly half a point with no drift
        // from rounding.
        QCOMPARE(surface.FontSize(), 4.0);
    }
}

void TestPainterSurface::textIsTheSameSizeOnEveryResolution_data()
{
    QTest::addColumn<double>("surfaceDpi");
    QTest::addColumn<double>("imageDpi"); // the resolution the image itself reports

    QTest::newRow("screen") << 96.0 << 96.0;
    QTest::newRow("printer 300 dpi") << 300.0 << 300.0;
    QTest::newRow("printer 1200 dpi") << 1200.0 << 1200.0;
    // An image that reports another resolution than the one it is drawn at.
    QTest::newRow("300 dpi drawing on a 96 dpi image") << 300.0 << 96.0;
}

void TestPainterSurface::textIsTheSameSizeOnEveryResolution()
{
    QFETCH(double, surfaceDpi);
    QFETCH(double, imageDpi);
    QImage image = Page(20, 20, surfaceDpi);
    // In the last row the image has 300-dpi pixels but reports 96 dpi. The measurements can then
    // match the other rows only if the surface goes by the resolution it was given, not the one
    // the image reports.
    image.setDotsPerMeterX(qRound(imageDpi / 0.0254));
    image.setDotsPerMeterY(qRound(imageDpi / 0.0254));
    PainterSurface surface(&image, surfaceDpi);
    surface.SetFontName(QStringLiteral("Arial"));
    surface.SetFontSize(18);

    // Arial's line is 1.117 em: 18 point (6.35 mm) gives a line 7.09 mm high. The word "Date" is
    // 2.11 em wide, 13.4 mm; hinting on coarse screens may move it a little.
    QVERIFY2(qAbs(surface.TextHeight(QStringLiteral("Date")) - 7.09) < 0.15,
             qPrintable(QString::number(surface.TextHeight(QStringLiteral("Date")))));
    QVERIFY2(qAbs(surface.TextWidth(QStringLiteral("Date")) - 13.4) < 0.4,
             qPrintable(QString::number(surface.TextWidth(QStringLiteral("Date")))));
}

void TestPainterSurface::fontNamesResolveToMetricCompatibleFonts()
{
    QImage image = Page(20, 20, 300);
    PainterSurface surface(&image, 300);
    const QString text = QStringLiteral("The Long Goodbye, 9pm");
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}};
    for (const auto& [name, compatible] : pairs) {
        // The size is set again before each name, so every pair is measured at 12 pt whatever the
        // loop did before.
        surface.SetFontSize(12);
        surface.SetFontName(name);
        const double width = surface.TextWidth(text);
        surface.SetFontName(compatible);
        // The comparison is exact, so the two names must end at fonts with identical advance
        // widths at this size.
        QCOMPARE(surface.TextWidth(text), width);
    }
}

// Names are fitted to their boxes half a point at a time, and where a name ends up depends on the
// widths and line heights of a font of each size as the device makes it: whole pixels to the em,
// kerning rounded at that size. A surface that took them from one size scaled would fit many a name
// half a point larger or smaller.
void TestPainterSurface::measurementsAreThoseOfAFontOfEachSize_data()
{
    QTest::addColumn<double>("surfaceDpi");
    QTest::addColumn<double>("imageDpi"); // 0 for a PDF file
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    QTest::newRow("screen, Arial") << 96.0 << 96.0 << QStringLiteral("Arial") << false << false;
    QTest::newRow("screen, Arial bold") << 96.0 << 96.0 << QStringLiteral("Arial") << true << false;
    QTest::newRow("120 dpi screen, Times New Roman italic")
        << 120.0 << 120.0 << QStringLiteral("Times New Roman") << false << true;
    QTest::newRow("300 dpi drawing on a 96 dpi image, Times New Roman bold")
        << 300.0 << 96.0 << QStringLiteral("Times New Roman") << true << false;
    QTest::newRow("PDF, Arial") << 300.0 << 0.0 << QStringLiteral("Arial") << false << false;
    QTest::newRow("PDF, Times New Roman bold italic")
        << 300.0 << 0.0 << QStringLiteral("Times New Roman") << true << true;
}

void TestPainterSurface::measurementsAreThoseOfAFontOfEachSize()
{
    QFETCH(double, surfaceDpi);
    QFETCH(double, imageDpi);
    QFETCH(QString, fontName);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // The image and the PDF writer are both made for every row; the writer is the device only
    // where imageDpi is 0.
    QImage image = Page(10, 10, surfaceDpi);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // This gives the PDF device the surface's resolution, so the pixel-to-millimetre factor below
    // holds for the PDF rows too.
    writer.setResolution(qRound(surfaceDpi));
    QPaintDevice* device = &writer;
    if (imageDpi > 0) {
        image.setDotsPerMeterX(qRound(imageDpi / 0.0254));
        image.setDotsPerMeterY(qRound(imageDpi / 0.0254));
        device = &image;
    }
    PainterSurface surface(device, surfaceDpi);
    surface.SetFontName(fontName);
    surface.SetFontBold(bold);
    surface.SetFontItalic(italic);
    // 300 dpi gives 300 / 25.4 ≈ 11.81 pixels per millimetre, the divisor that turns the reference
    // metrics into millimetres.
    const double pixelsPerMillimetre = surfaceDpi / MillimetresPerInch;
    // Kerned pairs (AV, To, Wa, Yo, We) and none.
    const QStringList texts{QStringLiteral("Wallace & Gromit: AV To"),
                            QStringLiteral("The Weather"),
                            QStringLiteral("Tomorrow's World"),
                            QStringLiteral("Yo-Yo Panorama"),
                            QStringLiteral("BBC 1"),
                            QStringLiteral("News")};
    // The loop covers 41 sizes, from 4 to 24 pt in half points.
    for (double points = 4; points <= 24; points += 0.5) {
        QFont font(fontName);
        // The point size is scaled so the font has surfaceDpi pixels to the inch on a device of
        // another logical resolution. For 300 dpi on a 96 dpi image, 12 pt becomes 37.5 pt, which
        // at 96 dpi is 50 pixels to the em, the same as 12 pt at 300 dpi.
        font.setPointSizeF(points * surfaceDpi / device->logicalDpiY());
        font.setBold(bold);
        font.setItalic(italic);
        // QFont(font, device) gives the font as it is made for this paint device, so the reference
        // metrics carry the device's own rounding at this exact size.
        const QFontMetricsF metrics(QFont(font, device), device);
        surface.SetFontSize(points);
        const QString where = QStringLiteral("%1 pt").arg(points);
        // The comparison is exact, not fuzzy: the surface must measure with a font made at this
        // size. An empty text asks for the line height alone.
        QVERIFY2(surface.TextHeight(QString()) == metrics.height() / pixelsPerMillimetre, qPrintable(where));
        for (const QString& text : texts) {
            QVERIFY2(surface.TextWidth(text) == metrics.horizontalAdvance(text) / pixelsPerMillimetre,
                     qPrintable(QStringLiteral("%1, %2: %3 against %4")
                                    .arg(where, text)
                                    .arg(surface.TextWidth(text), 0, 'f', 6)
                                    .arg(metrics.horizontalAdvance(text) / pixelsPerMillimetre, 0, 'f', 6)));
        }
    }
}

void TestPainterSurface::printTextMovesThePosition()
{
    QImage image = Page(100, 50, 96);
    PainterSurface surface(&image, 96);
    surface.SetFontName(QStringLiteral("Times New Roman"));
    surface.SetFontSize(12);
    surface.SetCurrentX(10);
    surface.SetCurrentY(5);

    // Width and height are taken before printing, because PrintText moves the position they are
    // added to.
    const double width = surface.TextWidth(QStringLiteral("This is "));
    const double height = surface.TextHeight(QStringLiteral("This is "));
    surface.PrintText(QStringLiteral("This is "));
    // Plain PrintText moves the position right by the text's width and leaves Y where it was.
    QCOMPARE(surface.CurrentX(), 10 + width);
    QCOMPARE(surface.CurrentY(), 5.0);
    // NewLine sends X back to 0 and moves Y down by one line height.
    surface.PrintText(QStringLiteral("Duskplan"), TextEnd::NewLine);
    QCOMPARE(surface.CurrentX(), 0.0);
    QCOMPARE(surface.CurrentY(), 5 + height);

    // An empty text only moves the position; it draws nothing.
    const QImage before = (surface.End(), image.copy());
    surface.SetCurrentX(40);
    surface.PrintText(QString(), TextEnd::NewLine);
    QCOMPARE(surface.CurrentX(), 0.0);
    QCOMPARE(surface.CurrentY(), 5 + 2 * height);
    surface.End();
    // An empty text only moves the position, so the image must not change at all.
    QCOMPARE(image, before);

    // The text's line has its top-left corner at the position: dark pixels begin just below 5 mm.
    int firstDarkRow = -1;
    // Rows are scanned from the top, and the scan stops at the first row that has any dark pixel.
    for (int y = 0; y < image.height() && firstDarkRow < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsDark(image.pixel(x, y))) {
                firstDarkRow = y;
                break;
            }
        }
    }
    // 5 mm at 96 dpi is 18.9, so the line's top is row 19. Dark pixels may begin up to 6 rows
    // below it, where the tallest glyphs start within the line.
    const int lineTop = qRound(5 * 96 / MillimetresPerInch);
    QVERIFY2(firstDarkRow >= lineTop && firstDarkRow <= lineTop + 6,
             qPrintable(QString::number(firstDarkRow)));
}

void TestPainterSurface::drawingBeginsAtTheFirstOutput()
{
    QImage image = Page(50, 50, 96);
    PainterSurface surface(&image, 96);
    surface.SetFontName(QStringLiteral("Arial"));
    surface.SetFontSize(12);
    surface.SetDrawWidth(3);
    surface.SetCurrentX(5);
    // Measuring alone does not start drawing: the surface stays inactive and counts no output.
    QVERIFY(surface.TextWidth(QStringLiteral("7pm")) > 0);
    QVERIFY(!surface.IsActive());
    QCOMPARE(surface.OutputCount(), 0);

    // An empty PrintText counts as output and starts the drawing, so with the line after it the
    // count is 2.
    surface.PrintText(QString(), TextEnd::NewLine);
    QVERIFY(surface.IsActive());
    surface.Line(QPointF(1, 1), QPointF(10, 1), Qt::black);
    QCOMPARE(surface.OutputCount(), 2);
    QVERIFY(surface.End());
    QVERIFY(!surface.IsActive());
    // Output after the end begins again.
    surface.Cls();
    QVERIFY(surface.IsActive());
    QCOMPARE(surface.OutputCount(), 3);
}

void TestPainterSurface::pageThatCannotBeDrawnOnIsAnError()
{
    // A null QImage cannot be painted on.
    QImage nothing;
    PainterSurface surface(&nothing, 96);
    surface.SetFontSize(12);
    // The first output throws GuideError, and the surface must stay inactive after the throw.
    QVERIFY_THROWS_EXCEPTION(GuideError, surface.PrintText(QString(), TextEnd::NewLine));
    QVERIFY(!surface.IsActive());
}

void TestPainterSurface::borrowedPainterStaysWithItsOwner()
{
    QImage image = Page(50, 50, 96);
    QPainter painter(&image);
    {
        PainterSurface surface(&painter, 96);
        surface.SetDrawWidth(2);
        surface.Line(QPointF(0, 10), QPointF(50, 10), Qt::black);
        // End must succeed without ending the borrowed painter, which the test still owns and
        // checks afterwards.
        QVERIFY(surface.End());
    }
    QVERIFY(painter.isActive());
    painter.end();
    // At x = 100, inside the 189-pixel-wide page, the 2-pixel line at 10 mm must show exactly 2
    // dark pixels once the painter has ended.
    QCOMPARE(DarkPixelsInColumn(image, 100, 0, image.height() - 1), 2);
}

void TestPainterSurface::clsClearsToWhite()
{
    QImage image = Page(50, 50, 96);
    // Red, unlike the white that Page already gives, shows that Cls itself paints the page white.
    image.fill(Qt::red);
    PainterSurface surface(&image, 96);
    surface.SetCurrentX(12);
    surface.SetCurrentY(7);
    surface.Cls();
    surface.End();
    // Cls also sends the position back to the top-left corner.
    QCOMPARE(surface.CurrentX(), 0.0);
    QCOMPARE(surface.CurrentY(), 0.0);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
}

void TestPainterSurface::linesAreDrawnWithTheirPenWidthInDevicePixels_data()
{
    QTest::addColumn<double>("dotsPerInch");
    QTest::addColumn<double>("drawWidth");
    QTest::addColumn<DrawStyle>("style");
    QTest::addColumn<int>("pixels");

    QTest::newRow("screen, 2 pixels") << 96.0 << 2.0 << DrawStyle::Solid << 2;
    QTest::newRow("screen, 4 pixels") << 96.0 << 4.0 << DrawStyle::Solid << 4;
    QTest::newRow("printer, 6.25 pixels") << 300.0 << 6.25 << DrawStyle::Solid << 6;
    QTest::newRow("printer, 10.9375 pixels") << 300.0 << 10.9375 << DrawStyle::Solid << 11;
    // A dotted line is expected to be one pixel wide whatever draw width is set.
    QTest::newRow("dotted: one pixel whatever the width") << 300.0 << 11.0 << DrawStyle::Dotted << 1;
}

void TestPainterSurface::linesAreDrawnWithTheirPenWidthInDevicePixels()
{
    QFETCH(double, dotsPerInch);
    QFETCH(double, drawWidth);
    QFETCH(DrawStyle, style);
    QFETCH(int, pixels);
    QImage image = Page(60, 40, dotsPerInch);
    PainterSurface surface(&image, dotsPerInch);
    surface.SetDrawWidth(drawWidth);
    surface.SetDrawStyle(style);
    // A horizontal line 20 mm from the top, and a vertical one 40 mm from the left.
    surface.Line(QPointF(5, 20), QPointF(55, 20), Qt::black);
    surface.Line(QPointF(40, 2), QPointF(40, 15), Qt::black);
    surface.End();

    const double pixelsPerMM = dotsPerInch / MillimetresPerInch;
    // The horizontal line's row is 20 mm rounded: 236 at 300 dpi and 76 at 96 dpi.
    const int y = qRound(20 * pixelsPerMM);
    int widest = 0;
    // Columns from 10 to 30 mm are checked within ±20 pixels of the line, and the widest count is
    // kept. A dotted line leaves some columns empty, so the maximum is taken over columns that
    // hold a dot.
    for (int x = qRound(10 * pixelsPerMM); x < qRound(30 * pixelsPerMM); ++x)
        widest = std::max(widest, DarkPixelsInColumn(image, x, y - 20, y + 20));
    QCOMPARE(widest, pixels);
    // Where the line lies, to the nearest pixel.
    QVERIFY(IsDark(image.pixel(qRound(20 * pixelsPerMM), y)) || style == DrawStyle::Dotted);
    int darkInVertical = 0;
    // The vertical line is probed between 5 and 12 mm, well inside its 2–15 mm run, in the column
    // at 40 mm.
    for (int yy = qRound(5 * pixelsPerMM); yy < qRound(12 * pixelsPerMM); ++yy)
        darkInVertical += IsDark(image.pixel(qRound(40 * pixelsPerMM), yy)) ? 1 : 0;
    QVERIFY(darkInVertical > 0);
}

void TestPainterSurface::boxesAndFillStyle()
{
    QImage image = Page(60, 30, 96);
    PainterSurface surface(&image, 96);
    const QColor grey(230, 230, 230);
    surface.SetDrawWidth(3);
    surface.LineFilledBox(QPointF(5, 5), QPointF(25, 25), grey);
    surface.LineFilledBox(QPointF(35, 5), QPointF(55, 25), grey);
    // A hollow outline over the first, a filled one over the second.
    surface.SetFillStyle(FillStyle::Transparent);
    surface.LineBox(QPointF(5, 5), QPointF(25, 25), Qt::black);
    surface.SetFillStyle(FillStyle::Solid);
    // With the solid fill, LineBox fills the box in its colour, which turns the second box's
    // centre (45, 15) black.
    surface.LineBox(QPointF(35, 5), QPointF(55, 25), Qt::black);
    surface.End();

    const double pixelsPerMM = 96 / MillimetresPerInch;
    auto at = [&](double x, double y) {
        return image.pixelColor(qRound(x * pixelsPerMM), qRound(y * pixelsPerMM));
    };
    QCOMPARE(at(15, 15), grey);
    QCOMPARE(at(5, 15), QColor(Qt::black));
    QCOMPARE(at(25, 15), QColor(Qt::black));
    QCOMPARE(at(45, 15), QColor(Qt::black));
    // 30 mm lies in the gap between the two boxes, where nothing is drawn.
    QCOMPARE(at(30, 15), QColor(Qt::white));
    // The filled box is edged in its own colour, with the pen's width.
    QImage edged = Page(30, 30, 96);
    PainterSurface edgedSurface(&edged, 96);
    edgedSurface.SetDrawWidth(3);
    edgedSurface.LineFilledBox(QPointF(5, 5), QPointF(25, 25), grey);
    edgedSurface.End();
    // The box's left edge is at 5 mm, pixel 19 at 96 dpi. Pixel 18 is expected to be grey, because
    // the 3-pixel pen edges the filled box in its own colour past that line.
    QCOMPARE(edged.pixelColor(qRound(5 * pixelsPerMM) - 1, qRound(15 * pixelsPerMM)), grey);
}

void TestPainterSurface::textBackground_data()
{
    QTest::addColumn<bool>("fontTransparent");
    QTest::addColumn<bool>("transparentBackground");
    QTest::addColumn<bool>("backgroundShows");

    // In each row, backgroundShows says whether white from an opaque text background should appear
    // inside the text's area.
    QTest::newRow("transparent text") << true << false << false;
    QTest::newRow("opaque text") << false << false << true;
    QTest::newRow("opaque text on a transparent background") << false << true << false;
}

void TestPainterSurface::textBackground()
{
    QFETCH(bool, fontTransparent);
    QFETCH(bool, transparentBackground);
    QFETCH(bool, backgroundShows);
    QImage image = Page(60, 20, 96);
    PainterSurface surface(&image, 96);
    // The whole page is covered in grey first, so any white found inside the text's area can only
    // come from the text's background.
    surface.LineFilledBox(QPointF(0, 0), QPointF(60, 20), QColor(230, 230, 230));
    surface.SetFontTransparent(fontTransparent);
    if (transparentBackground)
        surface.SetTransparentBackground();
    surface.SetFontName(QStringLiteral("Arial"));
    surface.SetFontSize(16);
    surface.SetCurrentX(5);
    surface.SetCurrentY(5);
    const double width = surface.TextWidth(QStringLiteral("Moon"));
    const double height = surface.TextHeight(QStringLiteral("Moon"));
    surface.PrintText(QStringLiteral("Moon"));
    surface.End();

    const double pixelsPerMM = 96 / MillimetresPerInch;
    // Width and height are converted to pixels and reduced by one, which keeps the rectangle
    // within the text's own extent.
    const QRect textArea(qRound(5 * pixelsPerMM), qRound(5 * pixelsPerMM), qRound(width * pixelsPerMM) - 1,
                         qRound(height * pixelsPerMM) - 1);
    QCOMPARE(WhitePixels(image, textArea) > 0, backgroundShows);
}

void TestPainterSurface::resolutionOfThePage()
{
    QImage image = Page(10, 10, 120);
    PainterSurface preview(&image, 120);
    QVERIFY(!preview.IsPrinter());
    QCOMPARE(preview.DeviceResolutionX(), 120);

    PainterSurface printer(&image, 120);
    // SetPrinter(600) makes the surface report 600 dpi instead of the 120 it was made with.
    printer.SetPrinter(600);
    QVERIFY(printer.IsPrinter());
    QCOMPARE(printer.DeviceResolutionX(), 600);
    printer.SetPrinter(0);
    // SetPrinter(0) is expected to report 0, not to fall back to the surface's own 120.
    QCOMPARE(printer.DeviceResolutionX(), 0);
}

// A measurement is the same whatever the surface measured before it: an empty text is as wide as
// nothing and its line as high as the font's, in whichever order they are asked for.
void TestPainterSurface::measurementDoesNotHangOnWhatWasMeasuredBefore_data()
{
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<bool>("firstHeight");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("height");

    QTest::newRow("empty text's width after the line height") << QString() << true << QString() << false;
    QTest::newRow("line height after an empty text's width") << QString() << false << QString() << true;
    QTest::newRow("line height of a text after an empty text's width")
        << QString() << false << QStringLiteral("Panorama") << true;
    QTest::newRow("empty text's width after a text's line height")
        << QStringLiteral("Panorama") << true << QString() << false;
    QTest::newRow("a text's width after its line height")
        << QStringLiteral("Panorama") << true << QStringLiteral("Panorama") << false;
}

void TestPainterSurface::measurementDoesNotHangOnWhatWasMeasuredBefore()
{
    QFETCH(QString, firstText);
    QFETCH(bool, firstHeight);
    QFETCH(QString, text);
    QFETCH(bool, height);
    // The same font is set before every measurement, so the only difference between the two
    // surfaces is what was measured before.
    const auto measure = [](PainterSurface& surface, const QString& what, bool lineHeight) {
        surface.SetFontName(QStringLiteral("Times New Roman"));
        surface.SetFontSize(16);
        surface.SetFontBold(true);
        return lineHeight ? surface.TextHeight(what) : surface.TextWidth(what);
    };
    QImage image = Page(10, 10, 96);
    PainterSurface fresh(&image, 96);
    const double expected = measure(fresh, text, height);
    // The width of an empty text must be 0, and any line height must be positive.
    QCOMPARE(expected > 0, height || !text.isEmpty());

    // A second surface on the same image serves as the used one; both surfaces only measure, so
    // the image is never drawn on.
    PainterSurface used(&image, 96);
    // The result is thrown away; this measurement only leaves whatever state the surface keeps
    // from it.
    measure(used, firstText, firstHeight);
    QCOMPARE(measure(used, text, height), expected);
}

QTEST_MAIN(TestPainterSurface)
#include "tst_painter_surface.moc"
