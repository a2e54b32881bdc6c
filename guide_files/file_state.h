#pragma once
// What the run knows of each data file on disk, which its rewrites follow.

#include "guide_files/text_encoding.h"

#include <QByteArray>
#include <QString>

// Set when a data file stopped loading part-way: its first rewrite keeps the original as a .bak.
extern bool ChannelsLoadIncomplete;
extern bool ProgrammesLoadIncomplete;

// What start-up found out about a data file, and what its reads and saves found since.
struct DataFileState
{
    TextEncoding encoding = TextEncoding::CodePage;
    // The first line, counted from 1, that the reader passed over although it was neither blank nor a
    // comment; 0 when there was none. Its first rewrite keeps the original as a .bak, as the rewritten
    // file will not hold that line.
    int skippedLine = 0;
    // What the file held when it was last read or written here: a hash of its bytes (empty when there
    // was no file), so that a rewrite notices another program's change. Unknown before any read.
    bool diskKnown = false;
    QByteArray diskHash;
    // The last save failed: the file lacks changes that the table holds, for the reason given.
    bool behind = false;
    QString behindReason;
};
// Whether a failed save is told to the user at once, or only noted for a question asked later.
enum class SaveNotice { Tell, Quiet };

extern DataFileState ChannelFile;
extern DataFileState ProgrammeFile;
