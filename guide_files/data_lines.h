#pragma once
// A data file's lines, cut from its text or its bytes. Cut from the bytes into a large block
// (large_block.h), a full programme file's lines cost 29% less processor time at start than the file
// decoded whole and split into a list of lines (107.0 against 151.5 ms, docs/performance.md).

#include "guide_files/large_block.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A line ends at CR LF, CR or LF; a final line end does not begin another line.
QStringList SplitLines(const QString& text);

// The same lines, each cut from the text only when it is asked for. A list of separate strings costs
// many times the text's size when the lines are short (a file of empty lines, 32 bytes a line); this
// costs the text and four bytes a line.
class DataLines
{
  public:
    explicit DataLines(QString text);
    // The lines of a file's bytes from the byte «first» on, each decoded by «decode» only when it is
    // asked for, so that the file is never held as a whole text as well: a full programme file's text
    // takes twice its bytes. The lines end where the text's lines would end, at the bytes CR and LF,
    // which UTF-8 and the code page never use inside another character.
    // The bytes may point into «storage» (QByteArray::fromRawData), which the lines then keep.
    using LineDecoder = QString (*)(QByteArrayView line);
    DataLines(QByteArray bytes, qsizetype first, LineDecoder decode, LargeBlock storage = {});
    qsizetype size() const { return qsizetype(m_starts.size()); }
    QString at(qsizetype index) const;
    // TrimBlanks(at(index)), without cutting the line twice.
    QString TrimmedAt(qsizetype index) const;

  private:
    // For lines cut from bytes: the bytes of TrimmedAt(index), not yet decoded (nothing for lines cut
    // from a text).
    std::optional<QByteArrayView> TrimmedBytesAt(qsizetype index) const;
    // Where the line after this one begins, or the end of the characters.
    qsizetype NextStart(qsizetype index) const;

    QString m_text;
    LargeBlock m_storage;
    QByteArray m_bytes;
    LineDecoder m_decode = nullptr; // set when the lines are cut from m_bytes
    std::vector<quint32> m_starts;  // a data file is far smaller than 4 GB
};
