/*
 * Reads the state of the test CUPS server from its folder, fixed at build time by
 * DUSKPLAN_CUPS_DIR, and drives it through the lpstat, cupsaccept and cupsreject commands. Every
 * query lists the folder afresh from disk; the folder path is the only state kept.
 */
#include "support/cups_printer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

CupsPrinter::CupsPrinter() : m_folder(QStringLiteral(DUSKPLAN_CUPS_DIR)) {}

QString CupsPrinter::Unavailable() const
{
    QFile reason(QDir(m_folder).filePath(QStringLiteral("unavailable")));
    // A missing or unreadable file gives an empty string.
    if (!reason.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(reason.readAll()).trimmed();
}

QStringList CupsPrinter::JobFiles() const
{
    const QDir spool(QDir(m_folder).filePath(QStringLiteral("spool")));
    QStringList files;
    // Only names matching d*-001 are kept, sorted by name.
    for (const QString& name : spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name))
        files << spool.filePath(name);
    return files;
}

QStringList CupsPrinter::PrintedFiles() const
{
    const QDir out(QDir(m_folder).filePath(QStringLiteral("out")));
    QStringList files;
    for (const QString& name :
         out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        files << out.filePath(name);
    return files;
}

bool CupsPrinter::WaitUntilIdle() const
{
    // A job is done when the server lists no job that is still to do.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        // An lpstat that fails, times out or prints anything counts as busy, and is asked again
        // after 100 ms until the 60-second deadline.
        if (lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
            lpstat.readAllStandardOutput().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

bool CupsPrinter::SetAcceptingJobs(const QString& queue, bool accepting) const
{
    // The administration commands live outside an ordinary user's path.
    QProcess command;
    command.start(accepting ? QStringLiteral("/usr/sbin/cupsaccept") : QStringLiteral("/usr/sbin/cupsreject"),
                  {queue});
    // True only when the command ends normally with exit code 0 within 10 seconds.
    return command.waitForFinished(10000) && command.exitStatus() == QProcess::NormalExit &&
           command.exitCode() == 0;
}
