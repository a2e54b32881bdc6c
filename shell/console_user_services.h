#pragma once
// The user services of a run without windows, such as the guide written as a PDF file from the
// command line: every box becomes a block of text on standard error, and every question takes its
// default answer, as there is nobody to give another.

#include "guide_data/user_services.h"

#include <cstdio>

class ConsoleUserServices : public UserServices
{
  public:
    explicit ConsoleUserServices(std::FILE* out = stderr) : m_out(out) {}

    MessageAnswer Message(const MessageSpec& message) override;
    QDateTime Now() override;
    // There is no event loop to leave: the run ends when its one task is done.
    void EndProgram() override {}
    // Nobody can pick a file: the dialog counts as cancelled.
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }

  private:
    std::FILE* m_out;
};

// The block a box becomes: its title on a line of its own, then its text, then an empty line that
// parts it from the next block. Line breaks are the system's own.
QString ConsoleMessageBlock(const MessageSpec& message);
