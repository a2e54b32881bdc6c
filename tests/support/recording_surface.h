#pragma once
// A drawing surface that draws nothing and writes down every output with the pen and font in force,
// so that tests can check the guide's geometry, texts and pens exactly.
//
// Its font metrics are simple and exact: a text is 0.25 mm wide per character and point of size, and
// its line is 0.4 mm high per point (an 18 point line is 7.2 mm).

#include "guide_output/drawing_surface.h"

#include <QList>

struct RecordedOutput
{
    enum Kind { Clear, Line, Box, FilledBox, Text };
    Kind kind = Clear;
    QPointF from; // a line's start, a box's first corner, a text's position
    QPointF to;
    QColor colour;
    double drawWidth = 1; // as asked for, before any rounding
    DrawStyle drawStyle = DrawStyle::Solid;
    FillStyle fillStyle = FillStyle::Transparent;
    QString text;
    TextEnd end = TextEnd::StayOnLine;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;

    bool operator==(const RecordedOutput&) const = default;
};

class RecordingSurface : public DrawingSurface
{
  public:
    explicit RecordingSurface(bool printer = false, int resolutionX = 0)
        : m_printer(printer), m_resolutionX(resolutionX)
    {
    }

    static constexpr double WidthPerCharPoint = 0.25;
    static constexpr double HeightPerPoint = 0.4;

    QList<RecordedOutput> outputs;
    QList<ScaleMode> scaleModes;
    QList<bool> fontTransparentSettings;
    int transparentBackgroundCalls = 0;

    QList<RecordedOutput> OfKind(RecordedOutput::Kind kind) const
    {
        QList<RecordedOutput> found;
        for (const RecordedOutput& output : outputs) {
            if (output.kind == kind)
                found << output;
        }
        return found;
    }
    // The texts drawn, in order; empty texts (which only move the position) left out.
    QStringList Texts() const
    {
        QStringList texts;
        for (const RecordedOutput& output : outputs) {
            if (output.kind == RecordedOutput::Text && !output.text.isEmpty())
                texts << output.text;
        }
        return texts;
    }
    // The first drawn text equal to text; a default (empty) record when there is none.
    RecordedOutput FindText(const QString& text) const
    {
        for (const RecordedOutput& output : outputs) {
            if (output.kind == RecordedOutput::Text && output.text == text)
                return output;
        }
        return {};
    }

    bool IsPrinter() const override { return m_printer; }
    void Cls() override
    {
        Record(RecordedOutput::Clear, {}, {}, {});
        m_x = m_y = 0;
    }
    void SetScaleMode(ScaleMode mode) override { scaleModes << mode; }
    void Line(QPointF from, QPointF to, const QColor& colour) override
    {
        Record(RecordedOutput::Line, from, to, colour);
    }
    void LineBox(QPointF corner1, QPointF corner2, const QColor& colour) override
    {
        Record(RecordedOutput::Box, corner1, corner2, colour);
    }
    void LineFilledBox(QPointF corner1, QPointF corner2, const QColor& colour) override
    {
        Record(RecordedOutput::FilledBox, corner1, corner2, colour);
    }
    void SetDrawWidth(double pixels) override { m_drawWidth = pixels; }
    int DrawWidth() const override { return int(m_drawWidth); }
    void SetDrawStyle(DrawStyle style) override { m_drawStyle = style; }
    void SetFillStyle(FillStyle style) override { m_fillStyle = style; }
    void SetFontTransparent(bool transparent) override { fontTransparentSettings << transparent; }
    void SetFontName(const QString& name) override { m_fontName = name; }
    QString FontName() const override { return m_fontName; }
    void SetFontSize(double points) override { m_fontSize = points; }
    double FontSize() const override { return m_fontSize; }
    void SetFontBold(bool bold) override { m_bold = bold; }
    bool FontBold() const override { return m_bold; }
    void SetFontItalic(bool italic) override { m_italic = italic; }
    bool FontItalic() const override { return m_italic; }
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }
    void SetCurrentX(double x) override { m_x = x; }
    void SetCurrentY(double y) override { m_y = y; }
    double TextWidth(const QString& text) override { return text.size() * m_fontSize * WidthPerCharPoint; }
    double TextHeight(const QString&) override { return m_fontSize * HeightPerPoint; }
    void PrintText(const QString& text, TextEnd end = TextEnd::StayOnLine) override
    {
        RecordedOutput& output = Record(RecordedOutput::Text, QPointF(m_x, m_y), {}, QColor(0, 0, 0));
        output.text = text;
        output.end = end;
        if (end == TextEnd::NewLine) {
            m_x = 0;
            m_y += TextHeight(text);
        } else {
            m_x += TextWidth(text);
        }
    }
    int DeviceResolutionX() const override { return m_resolutionX; }
    void SetTransparentBackground() override { ++transparentBackgroundCalls; }

  private:
    RecordedOutput& Record(RecordedOutput::Kind kind, QPointF from, QPointF to, const QColor& colour)
    {
        RecordedOutput output;
        output.kind = kind;
        output.from = from;
        output.to = to;
        output.colour = colour;
        output.drawWidth = m_drawWidth;
        output.drawStyle = m_drawStyle;
        output.fillStyle = m_fillStyle;
        output.fontName = m_fontName;
        output.fontSize = m_fontSize;
        output.bold = m_bold;
        output.italic = m_italic;
        outputs << output;
        return outputs.last();
    }

    bool m_printer;
    int m_resolutionX;
    double m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    FillStyle m_fillStyle = FillStyle::Transparent;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8;
    bool m_bold = false;
    bool m_italic = false;
    double m_x = 0;
    double m_y = 0;
};
