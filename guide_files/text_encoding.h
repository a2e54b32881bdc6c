#pragma once
// The characters of the data files: 8-bit text in the Windows-1252 code page, or UTF-8 where a file
// was found in UTF-8, and what a file can hold. Pure functions: nothing here touches a file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// How a data file's characters are stored. A file is rewritten in the encoding it was read in; a new
// file is written in the Windows-1252 code page.
enum class TextEncoding { CodePage, Utf8, Utf8WithMark };

extern const QByteArray Utf8Mark;

QString DecodeCodePage(QByteArrayView bytes);
// Characters the code page lacks are written as "?".
QByteArray EncodeCodePage(const QString& text);

enum class Utf8Content { Invalid, Ascii, BeyondAscii };
// Whether the bytes are valid UTF-8 as the standard defines it (no overlong forms, no surrogates,
// nothing above U+10FFFF), and if so whether they hold a character beyond ASCII.
Utf8Content CheckUtf8(QByteArrayView bytes);

// UTF-8 is recognised by its byte-order mark, or by bytes that are valid UTF-8 and hold at least one
// character beyond ASCII; every other file is the code page, as the files have always been.
TextEncoding DetectEncoding(const QByteArray& bytes);
// "UTF-16" or "UTF-32" when the bytes begin with that encoding's byte-order mark, which the program
// cannot read; empty otherwise.
QString UnreadableEncoding(const QByteArray& bytes);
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
// The bytes of that rewrite; encoding becomes the one they are in.
QByteArray EncodeForRewrite(const QString& text, TextEncoding& encoding);
