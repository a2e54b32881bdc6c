#pragma once
// Reading and writing the data files: 8-bit text in the Windows-1252 code page, written whole.

#include "guide_data/data_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

QString DecodeCodePage(const QByteArray& bytes);
// Characters the code page lacks are written as "?".
QByteArray EncodeCodePage(const QString& text);
// True when the text can stand between double quotes in a data file and read back unchanged:
// no double quote, no line break or other control character, only characters of the code page.
bool IsWritableText(const QString& text);
// The first character that keeps the text from being written, if any.
std::optional<char32_t> FirstUnwritableCharacter(const QString& text);
// The character as a message names it: "é" (U+00E9), a tab (U+0009), a double quote (").
QString DescribeCharacter(char32_t c);

// The format has no escape for a double quote: an apostrophe stands in for one, so that the line
// reads back as written.
QString QuotableText(const QString& text);

// The whole file as lines. Throws GuideError when the file cannot be read, or is not a regular file, or
// is larger than a data file can be.
DataLines ReadDataFile(const QString& path, const QString& source);

// Writes the bytes to path whole or not at all: the old file stays as it was unless the new one was
// written completely. On failure, reason and systemCode say why.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode);

// Creates a file with exactly these bytes. Throws GuideError when it cannot be written.
void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source);

// Replaces the file with the content in one step, so that a failed write leaves the old file as it
// was; tells the user and returns false on failure. When the file could not be read completely at
// start-up (loadIncomplete), the original is first kept as «path».bak, since the tables lack what
// came after the line that could not be read; the flag is cleared once that copy exists.
bool SaveDataFile(const QString& path, const QString& content, bool& loadIncomplete);
