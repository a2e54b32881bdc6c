#pragma once
// Reading and writing the data files, written whole: 8-bit text in the Windows-1252 code page, or
// UTF-8 where a file was found in UTF-8.

#include "guide_data/tables.h"

#include "guide_data/data_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

QString DecodeCodePage(QByteArrayView bytes);
// Characters the code page lacks are written as "?".
QByteArray EncodeCodePage(const QString& text);

// UTF-8 is recognised by its byte-order mark, or by bytes that are valid UTF-8 and hold at least one
// character beyond ASCII; every other file is the code page, as the files have always been.
TextEncoding DetectEncoding(const QByteArray& bytes);
QString DecodeText(const QByteArray& bytes, TextEncoding encoding);
QByteArray EncodeText(const QString& text, TextEncoding encoding);

// True when the text can stand between double quotes in a data file and read back unchanged: no
// double quote, no tab, line break or other control character, no lone half of a surrogate pair.
// Every other character can be written, since a file becomes UTF-8 when its code page lacks one.
bool IsWritableText(const QString& text);
// The same for the windows and the import that check what they store in either file.
bool IsWritableInChannelFile(const QString& text);
bool IsWritableInProgrammeFile(const QString& text);
// The first character that keeps the text from being written, if any.
std::optional<char32_t> FirstUnwritableCharacter(const QString& text);
// The character as a message names it: "é" (U+00E9), a tab (U+0009), a double quote (").
QString DescribeCharacter(char32_t c);

// The format has no escape for a double quote: an apostrophe stands in for one, so that the line
// reads back as written.
QString QuotableText(const QString& text);

// The encoding a rewrite writes the text in. A file stays in its encoding, with one exception: a
// Windows-1252 file becomes UTF-8 (without a byte-order mark) when the text holds a character the code
// page lacks, or when its Windows-1252 bytes would read back as UTF-8, and so as other text.
TextEncoding EncodingForRewrite(const QString& text, TextEncoding encoding);

// The whole file as lines, and the encoding it was found in. Throws GuideError when the file cannot be
// read: when it is not a regular file, is larger than a data file can be, or is UTF-16 or UTF-32,
// which the program cannot read.
DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding);
// The same for a data file that is rewritten later: file also remembers what the file held, so that
// a rewrite can tell whether another program has changed it since.
DataLines ReadDataFile(const QString& path, const QString& source, DataFileState& file);
// Remembers that no file was found at path when it was read.
void NoteFileAbsent(DataFileState& file);

// Writes the bytes to path whole or not at all: the old file stays as it was unless the new one was
// written completely. On failure, reason and systemCode say why.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode);

// Creates a file with exactly these bytes. Throws GuideError when it cannot be written.
void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source);

// Replaces the file with the content in one step, so that a failed write leaves the old file as it was;
// tells the user and returns false on failure, and the file is then behind its table (file.behind,
// with the reason) until a save works. The encoding is the file's, as EncodingForRewrite says.
// The rewrite runs under the application folder's lock, so that no other run of the program reads or
// writes the file meanwhile. The version on disk is first kept as a .bak copy, named in a message,
// when another program has changed it since it was read or written here, and when it could not be read
// completely at start-up (loadIncomplete) or its reader passed over lines (file.skippedLine), since the
// tables lack what it then holds; loadIncomplete and skippedLine are cleared once that copy exists.
bool SaveDataFile(const QString& path, const QString& content, bool& loadIncomplete, DataFileState& file,
                  SaveNotice notice = SaveNotice::Tell);

// The path that a save of path writes in the end: a link's target, since the file is replaced there.
QString SavedFilePath(const QString& path);
