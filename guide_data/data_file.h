#pragma once
// Reading and writing the data files, written whole: 8-bit text in the Windows-1252 code page, or
// UTF-8 where a file was found in UTF-8.

#include "guide_data/tables.h"

#include "guide_data/data_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

QString DecodeCodePage(const QByteArray& bytes);
// Characters the code page lacks are written as "?".
QByteArray EncodeCodePage(const QString& text);

// UTF-8 is recognised by its byte-order mark, or by bytes that are valid UTF-8 and hold at least one
// character beyond ASCII; every other file is the code page, as the files have always been.
TextEncoding DetectEncoding(const QByteArray& bytes);
QString DecodeText(const QByteArray& bytes, TextEncoding encoding);
QByteArray EncodeText(const QString& text, TextEncoding encoding);

// True when the text can stand between double quotes in a data file of that encoding and read back
// unchanged: no double quote, no line break or other control character, only characters the
// encoding holds.
bool IsWritableText(const QString& text, TextEncoding encoding = TextEncoding::CodePage);
// The same for the files as they were found at start-up, for the windows that check what they store.
bool IsWritableInChannelFile(const QString& text);
bool IsWritableInProgrammeFile(const QString& text);
// The first character that keeps the text from being written in that encoding, if any.
std::optional<char32_t> FirstUnwritableCharacter(const QString& text,
                                                 TextEncoding encoding = TextEncoding::CodePage);
// The character as a message names it: "é" (U+00E9), a tab (U+0009), a double quote (").
QString DescribeCharacter(char32_t c);

// The format has no escape for a double quote: an apostrophe stands in for one, so that the line
// reads back as written.
QString QuotableText(const QString& text);

// The whole file as lines, and the encoding it was found in. Throws GuideError when the file cannot be
// read: when it is not a regular file, is larger than a data file can be, or is UTF-16 or UTF-32,
// which the program cannot read.
DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding);

// Writes the bytes to path whole or not at all: the old file stays as it was unless the new one was
// written completely. On failure, reason and systemCode say why.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode);

// Creates a file with exactly these bytes. Throws GuideError when it cannot be written.
void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source);

// Replaces the file with the content, in the file's encoding, in one step, so that a failed write
// leaves the old file as it was; tells the user and returns false on failure. When the file could not
// be read completely at start-up (loadIncomplete), or its reader passed over lines (file.skippedLine),
// the original is first kept as «path».bak, since the tables lack those lines; both are cleared once
// that copy exists.
bool SaveDataFile(const QString& path, const QString& content, bool& loadIncomplete, DataFileState& file);
