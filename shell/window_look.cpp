/*
 * Draws the program's pictures with QPainter and converts lengths between twips and pixels at a
 * widget's logical resolution. The guide picture is drawn once on a 32-unit square and scaled to
 * whatever size is asked, and the icon gathers one such drawing per listed size. The size and
 * centring functions work on the frame geometry, so callers deal in outer sizes and the frame is
 * worked out from the gap between frame and client size.
 */
#include "shell/window_look.h"

#include "guide/guide_text.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {
// 1440 twips to the inch: 1440 twips at 96 dpi is 96 pixels, 720 twips is 48.
constexpr double TwipsPerInch = 1440;
} // namespace

// Drawn on a square of 32 units at any size; packaging/duskplan.svg is the same drawing.
QPixmap GuidePicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Maps 32 units onto size pixels: at size 16 each unit is half a pixel, at 256 it is eight.
    painter.scale(size / 32.0, size / 32.0);
    painter.fillRect(QRect(2, 5, 28, 22), Qt::white);
    painter.fillRect(QRect(11, 12, 10, 5), QColor(200, 200, 200));
    painter.fillRect(QRect(17, 19, 12, 5), QColor(170, 170, 170));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(2, 10, 29, 10);
    painter.drawLine(9, 5, 9, 26);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(2, 5, 27, 21));
    return pixmap;
}

QIcon GuideIcon()
{
    QIcon icon;
    // A separate drawing for each size lets QIcon choose the nearest one instead of scaling a
    // single pixmap.
    for (const int size : GuideIconSizes)
        icon.addPixmap(GuidePicture(size));
    return icon;
}

QIcon HelpPicture()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 170));
    painter.drawEllipse(QRectF(1, 1, 22, 22));
    // A 17-pixel mark, from the bold Arial the guide's heading is drawn with.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(FacePixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // With FacePixels at 2048 the scale is 17/2048, about 0.0083, so the 2048-pixel font is drawn
    // 17 pixels high.
    const double scale = 17.0 / FacePixels;
    painter.scale(scale, scale);
    // The rectangle is given in unscaled units (24/scale, about 2891) so that after scaling it
    // covers the whole 24-pixel pixmap, and AlignCenter centres the mark in it.
    painter.drawText(QRectF(0, 0, 24 / scale, 24 / scale), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

int TwipsToPixelsX(const QWidget* window, double twips)
{
    return int(RoundHalfEven(twips * window->logicalDpiX() / TwipsPerInch));
}

int TwipsToPixelsY(const QWidget* window, double twips)
{
    return int(RoundHalfEven(twips * window->logicalDpiY() / TwipsPerInch));
}

double WidthTwips(const QWidget* window)
{
    // Not rounded: a frame 960 pixels wide at 96 dpi gives 14400 twips.
    return window->frameGeometry().width() * TwipsPerInch / window->logicalDpiX();
}

double HeightTwips(const QWidget* window)
{
    return window->frameGeometry().height() * TwipsPerInch / window->logicalDpiY();
}

void SetSizeTwips(QWidget* window, double width, double height)
{
    // The frame is the outer size minus the client size, for example 1000 x 700 against 990 x 670
    // gives 10 x 30; taking it from the wanted pixels makes the outer size come out as asked.
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(TwipsToPixelsX(window, width) - frame.width(),
                   TwipsToPixelsY(window, height) - frame.height());
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    // Uses the whole screen geometry, and integer division halves the spare room; a window larger
    // than the screen gets a negative offset.
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}
