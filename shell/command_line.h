#pragma once
// The options of a run without windows: the guide written as a PDF file, a TV listing imported, a
// short help and the version. They all begin with "--" and must come first; every other command line opens
// the windows and is answered by the version switch as before. As "-" is the second character of each of
// these options, the version switch (a second character of h or ?) never meets them: "-h" and "/?" still show
// the version box.

#include <QStringList>

enum class CommandKind { Windows, Help, Version, Pdf, ImportXmltv, Invalid };

struct CommandLineRequest
{
    CommandKind kind = CommandKind::Windows;
    QString pdfPath;
    qint16 startMode = 1; // "Today", as in the preview window
    QString listingPath;  // --import-xmltv
    QStringList titles;   // --title, in the order given
    bool dryRun = false;
    // --resolve-overlaps: a new programme that clashes gives way to another airing of it
    bool resolveOverlaps = false;
    QString error; // what is wrong with an Invalid command line

    bool operator==(const CommandLineRequest&) const = default;
};

// The arguments after the program's name.
QStringList ArgumentsFrom(int argc, const char* const* argv);
// Reads the arguments after the program's name.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// The text of --help.
QString UsageText();
// The text of --version.
QString VersionText();

// Runs a request that needs no windows and returns the process's exit code: 0 when done, 1 when the
// PDF or the imported programmes could not be written, 2 for a command line it cannot follow.
int RunConsoleCommand(const CommandLineRequest& request);
