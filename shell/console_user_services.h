#pragma once
// The user services of a run without windows, such as the guide written as a PDF file from the
// command line: every box becomes a block of text on standard error, and every question takes its
// default answer, as there is nobody to give another.

#include "guide/user_services.h"

#include <chrono>
#include <cstdio>

class ConsoleUserServices : public UserServices
{
  public:
    // What reaches the stream: every box, or only those that tell of trouble, so that a job run by cron
    // mails its owner only when something went wrong. A box that only informs (a summary, a file
    // created as expected) is then left out; warnings, errors and questions are written. A wait for
    // another run is told at once, but for TroubleOnly (an import with --quiet), which tells it only
    // once it has lasted quietWait: a job that waits a moment for its turn has done nothing wrong, one
    // that waits longer must not sit silent for minutes. TroubleAndWaits is TroubleOnly that tells a
    // wait at once (--pdf, whose one task a wait holds up).
    enum Verbosity { Everything, TroubleAndWaits, TroubleOnly };

    static constexpr std::chrono::milliseconds QuietWait{10000};

    explicit ConsoleUserServices(std::FILE* out = stderr, Verbosity verbosity = Everything,
                                 std::chrono::milliseconds quietWait = QuietWait)
        : m_out(out), m_verbosity(verbosity), m_quietWait(quietWait)
    {
    }

    MessageAnswer Message(const MessageSpec& message) override;
    QDateTime Now() override;
    // There is no event loop to leave: the run ends when its one task is done.
    void EndProgram() override {}
    // Nobody can pick a file: the dialog counts as cancelled.
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    // Says on one line whom the run waits for (when, see Verbosity), and waits.
    WaitEnd WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                      std::chrono::milliseconds limit) override;

  private:
    void WriteWaitLine(const QString& text);

    std::FILE* m_out;
    Verbosity m_verbosity;
    std::chrono::milliseconds m_quietWait;
};

// The block a box becomes: its title on a line of its own, then its text, then an empty line that
// parts it from the next block. Line breaks are the system's own.
QString ConsoleMessageBlock(const MessageSpec& message);
