#pragma once
// The page the guide is drawn on: the preview picture, the printer page, or a recording page in the
// tests. One renderer draws on all of them through these operations, in millimetres.

#include <QColor>
#include <QPointF>
#include <QString>

// Coordinates in millimetres, with (0, 0) at the top-left corner of the drawable area. The guide
// needs no other scale.
enum class ScaleMode { Millimetre = 6 };
enum class DrawStyle { Solid = 0, Dotted = 2 };
// Transparent leaves the inside of an outlined box untouched.
enum class FillStyle { Solid = 0, Transparent = 1 };
// After NewLine the position is at the start of the next line, one line height lower.
enum class TextEnd { StayOnLine, NewLine };

class DrawingSurface
{
  public:
    virtual ~DrawingSurface() = default;

    virtual bool IsPrinter() const = 0;
    // The whole surface to its background colour, and the position to (0, 0).
    virtual void Cls() = 0;
    virtual void SetScaleMode(ScaleMode mode) = 0;

    // The three forms of a line, all with the current pen: the line between two points; the outline of
    // the rectangle with these corners, filled as FillStyle says; the rectangle filled and edged in colour.
    virtual void Line(QPointF from, QPointF to, const QColor& colour) = 0;
    virtual void LineBox(QPointF corner1, QPointF corner2, const QColor& colour) = 0;
    virtual void LineFilledBox(QPointF corner1, QPointF corner2, const QColor& colour) = 0;

    // The pen width in whole device pixels; a fraction goes to the nearest whole number, a half to the
    // even one. A dotted pen is always one pixel wide.
    virtual void SetDrawWidth(double pixels) = 0;
    virtual int DrawWidth() const = 0;
    virtual void SetDrawStyle(DrawStyle style) = 0;
    virtual void SetFillStyle(FillStyle style) = 0;
    // With true, text leaves the background behind its characters as it was.
    virtual void SetFontTransparent(bool transparent) = 0;

    virtual void SetFontName(const QString& name) = 0;
    virtual QString FontName() const = 0;
    virtual void SetFontSize(double points) = 0;
    // The size the surface really uses. After a smaller size is set it is always smaller than before,
    // so that a loop which shrinks a text step by step comes to an end.
    virtual double FontSize() const = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontItalic(bool italic) = 0;
    virtual bool FontItalic() const = 0;

    // Where the top-left corner of the next text's line goes, in millimetres.
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;

    // The width and the line height, in millimetres, of the text in the current font.
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text) = 0;
    // Draws the text in black in the current font at the current position. StayOnLine leaves the position
    // at the text's end; NewLine moves it to the start of the next line. An empty text only moves it.
    virtual void PrintText(const QString& text, TextEnd end = TextEnd::StayOnLine) = 0;

    // What only a printer page needs. The horizontal resolution in dots per inch, as the device reports
    // it (0 when it cannot tell); and a text background that stays transparent whatever the device's own
    // default is.
    virtual int DeviceResolutionX() const = 0;
    virtual void SetTransparentBackground() = 0;
};
