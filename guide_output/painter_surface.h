#pragma once
// A drawing surface on anything QPainter draws on: the preview's page image and the printer.

#include "guide_output/drawing_surface.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <map>
#include <memory>
#include <tuple>

class QPaintDevice;

class PainterSurface : public DrawingSurface
{
  public:
    // Draws on device, whose coordinates have dotsPerInch device pixels to the inch. The surface begins
    // its own painter at the first output, not before, so that a printer's document begins with the first
    // thing drawn on it; a device that cannot be painted on then raises a GuideError.
    PainterSurface(QPaintDevice* device, double dotsPerInch);
    // Draws through a painter that is already active; its coordinates have dotsPerInch pixels to the inch.
    PainterSurface(QPainter* painter, double dotsPerInch);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    // Makes this the printer page. resolutionX is what the printer reports as its horizontal resolution
    // in dots per inch (0 when it cannot tell); the renderer scales its pens with it.
    void SetPrinter(int resolutionX);

    double DotsPerInch() const { return m_dotsPerInch; }
    // Whether output has begun, that is whether the painter is active.
    bool IsActive() const;
    // Ends the surface's own painter (a borrowed one is left to its owner). Output after this begins a
    // new one. Returns false when the device could not finish.
    bool End();
    // Every clear, line, box and text drawn so far: a redraw shows up as a change of this count.
    int OutputCount() const { return m_outputCount; }

    bool IsPrinter() const override { return m_isPrinter; }
    void Cls() override;
    void SetScaleMode(ScaleMode mode) override { m_scaleMode = mode; }

    void Line(QPointF from, QPointF to, const QColor& colour) override;
    void LineBox(QPointF corner1, QPointF corner2, const QColor& colour) override;
    void LineFilledBox(QPointF corner1, QPointF corner2, const QColor& colour) override;

    void SetDrawWidth(double pixels) override;
    int DrawWidth() const override { return m_drawWidth; }
    void SetDrawStyle(DrawStyle style) override { m_drawStyle = style; }
    void SetFillStyle(FillStyle style) override { m_fillStyle = style; }
    void SetFontTransparent(bool transparent) override { m_fontTransparent = transparent; }

    void SetFontName(const QString& name) override;
    QString FontName() const override { return m_fontName; }
    void SetFontSize(double points) override;
    double FontSize() const override { return m_fontSize; }
    void SetFontBold(bool bold) override;
    bool FontBold() const override { return m_bold; }
    void SetFontItalic(bool italic) override;
    bool FontItalic() const override { return m_italic; }

    double CurrentX() const override { return m_currentX; }
    double CurrentY() const override { return m_currentY; }
    void SetCurrentX(double x) override { m_currentX = x; }
    void SetCurrentY(double y) override { m_currentY = y; }

    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void PrintText(const QString& text, TextEnd end = TextEnd::StayOnLine) override;

    int DeviceResolutionX() const override;
    void SetTransparentBackground() override;

  private:
    QPainter& ActivePainter();
    QPaintDevice* Device() const;
    double Pixels(double millimetres) const;
    QPointF Pixels(QPointF millimetres) const;
    QPen CurrentPen(const QColor& colour) const;

    // One font per face, at FacePixels: every size of the face is drawn from it, scaled, and measured from
    // raw copies of it at whole pixel sizes. A font of a new size costs a fontconfig match: the fitted names
    // of a full week made that 40 M of the 336 M instructions of a whole --pdf run; a raw copy costs none.
    struct Sized
    {
        QRawFont raw;
        // Each glyph's advance in 64ths of a pixel: the font loads a glyph again each time it is asked.
        QHash<quint32, int> advances;
    };
    struct Face
    {
        QFont font;
        QRawFont raw;
        std::map<int, Sized> sized; // by pixels to the em
    };
    Face& CurrentFace();
    // The whole pixels to the em that a font of the current size has on the device: fonts are made at
    // whole pixel sizes, and their line heights and widths are those of that size.
    int EmPixels() const;
    Sized& SizedFace();
    QPaintDevice* m_device = nullptr;
    QPainter* m_borrowedPainter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    double m_dotsPerInch;
    bool m_isPrinter = false;
    int m_printerResolutionX = 0;
    int m_outputCount = 0;

    ScaleMode m_scaleMode = ScaleMode::Millimetre;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    // A fresh page leaves outlined boxes hollow until told otherwise.
    FillStyle m_fillStyle = FillStyle::Transparent;
    bool m_fontTransparent = true;
    bool m_backgroundTransparent = false;

    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8;
    bool m_bold = false;
    bool m_italic = false;
    double m_currentX = 0;
    double m_currentY = 0;

    using FaceKey = std::tuple<QString, bool, bool>; // name, bold, italic
    std::map<FaceKey, Face> m_faces;
    Face* m_face = nullptr; // the current one, until the name or style changes

    // How the faces shaped a text: its glyphs and, after each, the kerning in the face's own units. Fitting
    // a name to its box tries one size after another, and a guide has the same names in box after box:
    // shaping a text once serves every size.
    struct Measured
    {
        QString fontName;
        bool bold;
        bool italic;
        QString text;
        bool operator==(const Measured&) const = default;
    };
    friend size_t qHash(const Measured& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.fontName, key.bold, key.italic, key.text);
    }
    struct Shaped
    {
        QList<quint32> glyphs;
        QList<int> kerning;
        // A text that needs glyphs of another font has no exact width from this face: it is scaled from
        // FacePixels instead.
        bool otherFont = false;
        double facePixelsWidth = 0;
    };
    const Shaped& Shape(const QString& text);
    double MeasureWidth(const QString& text);
    QHash<Measured, Shaped> m_measured;
};
