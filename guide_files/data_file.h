#pragma once
// Reading a data file whole: its bytes, the encoding they are in, and its lines.

#include "guide_files/data_lines.h"
#include "guide_files/file_state.h"
#include "guide_files/text_encoding.h"

#include <QString>

// The whole file as lines, and the encoding it was found in. Throws GuideError when the file cannot be
// read: when it is not a regular file, is larger than a data file can be, or is UTF-16 or UTF-32,
// which the program cannot read.
DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding);
// The same for a data file that is rewritten later: file also remembers what the file held, so that
// a rewrite can tell whether another program has changed it since.
DataLines ReadDataFile(const QString& path, const QString& source, DataFileState& file);
// Remembers that no file was found at path when it was read.
void NoteFileAbsent(DataFileState& file);
