#include "guide_output/print_m.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/data_file.h"
#include "guide_files/file_safety.h"
#include "guide_files/guide_records.h"
#include "guide_files/save_transaction.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/guide_page.h"
#include "guide_output/output_file.h"
#include "guide_output/printer_page.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <dlfcn.h>
#include <functional>

#include <cups/cups.h>

namespace {
// Qt offers no print-quality setting. Medium quality is drawing at 300 dots per inch, on a printer
// that offers that resolution.
constexpr int MediumQualityDpi = 300;

void ReportPrintFailure(const QString& description)
{
    ShowMessage(QCoreApplication::translate("PrintM", "Error while printing - %1\r\n\r\nPrintout abandoned.")
                    .arg(description),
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
    ShowMessage(QCoreApplication::translate(
                    "PrintM", "Unable to set medium quality, will continue using default (which is %1dpi).")
                    .arg(qint16(printer.resolution())),
                MessageIcon::Warning, MessageButtons::Ok, false,
                QCoreApplication::translate("PrintM", "Printout problem"));
}

// A queue that refuses jobs refuses this one too, yet the print engine does not notice: the page
// would be reported as printed and be lost. So the queue is asked before anything is drawn. A
// stopped queue is no failure: it still takes the job and holds it, and the page prints once the
// printer is started again. When the server cannot say, the job goes ahead and speaks for itself.
//
// The printing system's library is loaded here, at the first print, not when the program starts: it
// brings some twenty libraries of its own (encryption, Kerberos, service discovery) that the guide's
// window does not need. Qt's own printing support loads it as well when it prints.
struct CupsLibrary
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;

    bool IsLoaded() const { return getNamedDest && getOption && freeDests; }
};

const CupsLibrary& Cups()
{
    static const CupsLibrary library = [] {
        CupsLibrary loaded;
        // Kept loaded for the rest of the run, as a linked library would be.
        void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return loaded;
        loaded.getNamedDest =
            reinterpret_cast<decltype(&cupsGetNamedDest)>(dlsym(handle, "cupsGetNamedDest"));
        loaded.getOption = reinterpret_cast<decltype(&cupsGetOption)>(dlsym(handle, "cupsGetOption"));
        loaded.freeDests = reinterpret_cast<decltype(&cupsFreeDests)>(dlsym(handle, "cupsFreeDests"));
        return loaded;
    }();
    return library;
}

void CheckAcceptsJobs(const QString& printerName)
{
    const CupsLibrary& cups = Cups();
    if (!cups.IsLoaded())
        return;
    const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* destination = cups.getNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                                 instance.isEmpty() ? nullptr : instance.constData());
    if (!destination)
        return;
    const char* accepting =
        cups.getOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    cups.freeDests(1, destination);
    if (refuses)
        throw GuideError(
            QCoreApplication::translate("PrintM", "The printer \"%1\" is not accepting print jobs")
                .arg(printerName),
            PrinterErrorNumber, QStringLiteral("PrintM"));
}

// The drawing on a prepared page, and the end of the document, or on any error its abandonment.
// checkFirst runs before anything is drawn and may refuse the job by raising an error. Returns
// whether the page went to the device.
bool DrawGuideOn(QPagedPaintDevice& device, int dotsPerInch, const std::function<void()>& checkFirst)
{
    PrinterPage page(&device, dotsPerInch, device.logicalDpiX());
    page.SetScaleMode(ScaleMode::Millimetre);
    try {
        checkFirst();
        device.setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        DrawGuidePage(page);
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

// The job on a prepared printer: quality, orientation, the drawing, and the end of the document.
bool RunPrintJob(QPrinter& printer)
{
    // The drawing's (0, 0) is the paper's top-left corner, not the printable area's.
    printer.setFullPage(true);
    printer.setDocName(AppTitle);
    SetMediumQuality(printer);
    return DrawGuideOn(printer, printer.resolution(), [&printer] {
        // A PDF file has no queue to ask.
        if (printer.outputFormat() == QPrinter::NativeFormat)
            CheckAcceptsJobs(printer.printerName());
    });
}

// Why no PDF may be written at path: it is one of the data files or a copy of one, which a PDF would
// replace, something a file cannot replace, or a file that is no PDF. Empty when it may be written.
QString WhyNoPdfAt(const QString& path)
{
    const OutputCheck check =
        CheckOutputPath(path, [](const QByteArray& start) { return start.startsWith("%PDF-"); });
    switch (check.refusal) {
    case OutputRefusal::DataFile:
        return QCoreApplication::translate(
                   "PrintM", "\"%1\" is one of %2's own data files or a copy of one, and a PDF written there "
                             "would take its place. Choose another file name for the PDF.")
            .arg(QDir::toNativeSeparators(path), AppTitle);
    case OutputRefusal::NotAFile:
        return QCoreApplication::translate(
                   "PrintM", "\"%1\" is %2, not a file, so no PDF can be written there. Choose another file "
                             "name for the PDF.")
            .arg(QDir::toNativeSeparators(path), check.kind);
    case OutputRefusal::OtherKind:
        return QCoreApplication::translate(
                   "PrintM", "\"%1\" already exists and is not a PDF file, so %2 does not replace it. Choose "
                             "another file name for the PDF.")
            .arg(QDir::toNativeSeparators(path), AppTitle);
    case OutputRefusal::None:
        break;
    }
    return {};
}

bool OfferPdfInstead()
{
    if (ShowMessage(QCoreApplication::translate(
                        "PrintM",
                        "Error while printing - No default printer is set up on this system.\r\n\r\n"
                        "Save your programme guide as a PDF file instead?"),
                    MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    const QString path = Services().SaveFileName(
        QCoreApplication::translate("PrintM", "Save the programme guide as a PDF file"),
        QDir::home().filePath(AppTitle + QStringLiteral(".pdf")),
        QCoreApplication::translate("PrintM", "PDF files (*.pdf)"));
    return !path.isEmpty() && PrintGuideToPdf(path);
}
} // namespace

QString DefaultPrinterName()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? QString() : printer.printerName();
}

bool ConfirmAndPrintGuide()
{
    const QString printer = DefaultPrinterName();
    if (printer.isEmpty())
        return OfferPdfInstead();
    return ShowMessage(QCoreApplication::translate(
                           "PrintM", "Print your programme guide to the system default printer (%1)?")
                           .arg(printer),
                       MessageIcon::Question, MessageButtons::YesNo, true,
                       CaptionText()) == MessageAnswer::Yes &&
           PrintGuide();
}

bool PrintGuide()
{
    // Without a usable default printer a QPrinter quietly picks another queue, or none: ask for the
    // default one by name.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return OfferPdfInstead();
    QPrinter printer(info, QPrinter::HighResolution);
    const qint32 firstEvening = FirstEvening();
    if (!RunPrintJob(printer))
        return false;
    RecordPrintedPage(firstEvening);
    return true;
}

bool PrintGuideToPdf(const QString& path)
{
    if (const QString why = WhyNoPdfAt(path); !why.isEmpty()) {
        ReportPrintFailure(why);
        return false;
    }
    // The PDF engine does not check its writes: it writes into memory, and the whole file goes to disk
    // in one checked write next to path, which replaces path only once it is complete.
    const qint32 firstEvening = FirstEvening();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(MediumQualityDpi);
    writer.setTitle(AppTitle);
    writer.setCreator(AppTitle + QStringLiteral(" ") + VersionNumberText());
    if (!DrawGuideOn(writer, writer.resolution(), [] {}))
        return false;
    buffer.close();
    QString reason;
    int systemCode = 0;
    if (WriteFileWhole(path, pdf, reason, systemCode)) {
        RecordPrintedPage(firstEvening);
        return true;
    }
    ReportPrintFailure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}
