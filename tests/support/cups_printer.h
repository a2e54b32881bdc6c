#pragma once
// The private CUPS server the printing tests print on, started before them by
// tests/cups/start_cups.sh and stopped after them. Its default printer DuskplanPDF writes every job
// as a PDF file (turned onto a portrait page, its text re-encoded); the server also keeps the file of
// every job it takes, which is the PDF the program itself sent.

#include <QString>
#include <QStringList>

class CupsPrinter
{
  public:
    CupsPrinter();

    // Why the server is not there (its set-up needs root), or empty when it is.
    QString Unavailable() const;
    // The files of the jobs the server has taken so far, oldest first.
    QStringList JobFiles() const;
    // The PDF files DuskplanPDF has printed so far, oldest first.
    QStringList PrintedFiles() const;
    // Waits until the server has no job left to do; false when it is still busy after a minute.
    bool WaitUntilIdle() const;
    // Lets queue take jobs again, or makes it reject every job (as cupsaccept and cupsreject do);
    // whether that worked.
    bool SetAcceptingJobs(const QString& queue, bool accepting) const;

  private:
    QString m_folder;
};
