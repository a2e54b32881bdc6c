#include "guide_output/print_m.h"

#include "guide_data/app_info.h"
#include "guide_data/data_file.h"
#include "guide_data/guide_error.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/printer_page.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace {
// Qt offers no print-quality setting. Medium quality is drawing at 300 dots per inch, on a printer
// that offers that resolution.
constexpr int MediumQualityDpi = 300;

void ReportPrintFailure(const QString& description)
{
    ShowMessage(QStringLiteral("Error while printing - %1\r\n\r\nPrintout abandoned.").arg(description),
                MessageIcon::Warning);
}

bool OffersMediumQuality(const QPrinter& printer)
{
    // A PDF file takes any resolution.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return true;
    return QPrinterInfo(printer).supportedResolutions().contains(MediumQualityDpi);
}

void SetMediumQuality(QPrinter& printer)
{
    if (OffersMediumQuality(printer))
        printer.setResolution(MediumQualityDpi);
    if (printer.resolution() == MediumQualityDpi)
        return;
    ShowMessage(QStringLiteral("Unable to set medium quality, will continue using default (which is %1dpi).")
                    .arg(qint16(printer.resolution())),
                MessageIcon::Warning, MessageButtons::Ok, false, QStringLiteral("Printout problem"));
}

// A queue that refuses jobs refuses this one too, yet the print engine does not notice: the page
// would be reported as printed and be lost. So the queue is asked before anything is drawn. A
// stopped queue is no failure: it still takes the job and holds it, and the page prints once the
// printer is started again. When the server cannot say, the job goes ahead and speaks for itself.
void CheckAcceptsJobs(const QString& printerName)
{
    const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                                instance.isEmpty() ? nullptr : instance.constData());
    if (!destination)
        return;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, destination);
    if (refuses)
        throw GuideError(QStringLiteral("The printer \"%1\" is not accepting print jobs").arg(printerName),
                         PrinterErrorNumber, QStringLiteral("PrintM"));
}

// The job on a prepared printer: quality, orientation, the drawing, and the end of the document, or
// on any error its abandonment. Returns whether the page went to the printer.
bool RunPrintJob(QPrinter& printer)
{
    // The drawing's (0, 0) is the paper's top-left corner, not the printable area's.
    printer.setFullPage(true);
    printer.setDocName(AppTitle);
    SetMediumQuality(printer);
    PrinterPage page(&printer, printer.resolution(), printer.logicalDpiX());
    page.SetScaleMode(ScaleMode::Millimetre);
    try {
        // A PDF file has no queue to ask.
        if (printer.outputFormat() == QPrinter::NativeFormat)
            CheckAcceptsJobs(printer.printerName());
        printer.setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        DrawDateGrid(page);
        page.EndDocument();
        return true;
    } catch (const GuideError& error) {
        page.AbandonDocument();
        ReportPrintFailure(error.Description());
    } catch (const std::exception& error) {
        page.AbandonDocument();
        ReportPrintFailure(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

// Moves the finished PDF from its spool file to path in one step, so that a failure leaves whatever
// was at path before.
bool SavePdf(const QString& spoolPath, const QString& path)
{
    QFile spool(spoolPath);
    if (!spool.open(QIODevice::ReadOnly)) {
        ReportPrintFailure(spool.errorString());
        return false;
    }
    QString reason;
    int systemCode = 0;
    if (WriteFileWhole(path, spool.readAll(), reason, systemCode))
        return true;
    ReportPrintFailure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}

void OfferPdfInstead()
{
    if (ShowMessage(
            QStringLiteral("Error while printing - No default printer is set up on this system.\r\n\r\n"
                           "Save your programme guide as a PDF file instead?"),
            MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    const QString path = Services().SaveFileName(QStringLiteral("Save the programme guide as a PDF file"),
                                                 QDir::home().filePath(AppTitle + QStringLiteral(".pdf")),
                                                 QStringLiteral("PDF files (*.pdf)"));
    if (!path.isEmpty())
        PrintGuideToPdf(path);
}
} // namespace

QString DefaultPrinterName()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? QString() : printer.printerName();
}

void ConfirmAndPrintGuide()
{
    const QString printer = DefaultPrinterName();
    if (printer.isEmpty()) {
        OfferPdfInstead();
        return;
    }
    if (ShowMessage(
            QStringLiteral("Print your programme guide to the system default printer (%1)?").arg(printer),
            MessageIcon::Question, MessageButtons::YesNo, true, CaptionText()) == MessageAnswer::Yes)
        PrintGuide();
}

void PrintGuide()
{
    // Without a usable default printer a QPrinter quietly picks another queue, or none: ask for the
    // default one by name.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        OfferPdfInstead();
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    RunPrintJob(printer);
}

bool PrintGuideToPdf(const QString& path)
{
    // The page is written to a spool file first and moved into place once it is whole.
    QTemporaryFile spool;
    if (!spool.open()) {
        ReportPrintFailure(spool.errorString());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(spool.fileName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCreator(AppTitle + QStringLiteral(" ") + VersionNumberText());
    return RunPrintJob(printer) && SavePdf(spool.fileName(), path);
}
