#pragma once
// Where a file the guide is written into (a PDF, a calendar) may go. Such a file replaces only an earlier
// one of its kind, or an empty file, which holds nothing to lose: a mistyped name such as the program's
// own, a data file or a list of the user's must not be written over.

#include <QByteArray>
#include <QString>
#include <functional>

enum class OutputRefusal {
    None,
    DataFile,  // one of the data files or a copy of one, by its name or through a link
    NotAFile,  // a folder, a device, a pipe or a socket
    OtherKind, // a file that holds something else
};

struct OutputCheck
{
    OutputRefusal refusal = OutputRefusal::None;
    QString kind; // for NotAFile: what is there instead, "a folder"
};

// Whether a file of the kind that isOfKind recognises by its first bytes (at most 64 of them) may be
// written at path.
OutputCheck CheckOutputPath(const QString& path,
                            const std::function<bool(const QByteArray& start)>& isOfKind);
