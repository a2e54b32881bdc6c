#pragma once
// What a PDF file holds, as the poppler tools read it: its pages, their size, its text, and a page
// rendered to pixels.

#include <QImage>
#include <QSizeF>
#include <QString>

// The number of pages; 0 when the file is no PDF.
int PdfPageCount(const QString& path);
// The first page's size in points (842 x 595 for A4 landscape).
QSizeF PdfPageSize(const QString& path);
// The text of the file, laid out as on the page.
QString PdfText(const QString& path);
// The first page at dotsPerInch, in colour.
QImage PdfPageImage(const QString& path, int dotsPerInch);
