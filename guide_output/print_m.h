#pragma once
// PrintM: the guide on paper. The print job draws the same page as the preview, less the preview's
// notice, on one landscape page of the system's default printer, or into a PDF file.

#include <QString>

// The name of the system's default printer; empty when there is no usable one.
QString DefaultPrinterName();

// What "&Print" in the preview does: asks whether to print on the default printer and, if so,
// prints. Without a usable default printer it says so and offers to save the guide as a PDF file.
// True when a page was printed or written.
bool ConfirmAndPrintGuide();

// Prints the guide on the default printer as one page, and notes what the page shows in printed.txt.
// Reports its own failures; an abandoned page prints nothing and is not noted. True when it printed.
bool PrintGuide();

// Writes the printed page into a one-page A4 PDF file at path, whole or not at all, and once it is
// written notes what the page shows in printed.txt. Reports its own failures and returns whether the
// file was written; a note that cannot be made does not fail it.
bool PrintGuideToPdf(const QString& path);
