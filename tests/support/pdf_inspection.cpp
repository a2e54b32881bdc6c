/*
 * Runs poppler's command-line tools as child processes and reads their output: pdfinfo for page
 * count and size, pdftotext for text and pdftoppm for an image. Run gives empty bytes on any
 * failure, so each function then returns its empty value.
 */
#include "support/pdf_inspection.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A run past 60 seconds, a crash or a nonzero exit all give empty bytes.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QString Info(const QString& path, const QString& field)
{
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {path}));
    // Multiline anchors the field to one line: "Pages:          3" captures "3".
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}
} // namespace

int PdfPageCount(const QString& path)
{
    return Info(path, QStringLiteral("Pages")).toInt();
}

QSizeF PdfPageSize(const QString& path)
{
    // "841.89 x 595.276 pts (A4)" gives 841.89 x 595.276; no match gives an invalid QSizeF.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"))
                                              .match(Info(path, QStringLiteral("Page size")));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString PdfText(const QString& path)
{
    return QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

QImage PdfPageImage(const QString& path, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch),
         QStringLiteral("-singlefile"), path, prefix});
    // With -singlefile pdftoppm writes prefix.png without a page number; the image is loaded
    // before the temporary folder is removed on return.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
