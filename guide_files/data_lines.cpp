#include "guide_files/data_lines.h"

#include "guide/guide_text.h"

#include <algorithm>
#include <cstring>

QStringList SplitLines(const QString& text)
{
    const DataLines lines(text);
    QStringList list;
    list.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        list.append(lines.at(i));
    return list;
}

namespace {
// Where each line of the characters begins: after CR LF, CR or LF, unless nothing follows.
void FindLineStarts(const char16_t* chars, qsizetype n, qsizetype first, std::vector<quint32>& starts)
{
    // Lines are tens of characters long: pass over a word at a time that holds no CR and no LF (a
    // lane is zero after the XOR exactly where the character was there).
    constexpr qsizetype PerWord = qsizetype(sizeof(quint64) / sizeof(char16_t));
    constexpr quint64 Ones = 0x0001000100010001ULL;
    constexpr quint64 Highs = Ones << 15;
    if (n <= first)
        return;
    // Room for a line at every LF, taken at once rather than by doubling: a full file has tens of
    // thousands of lines. (A file with CR line ends alone grows it as it goes.)
    starts.reserve(std::size_t(std::count(chars + first, chars + n, u'\n')) + 1);
    starts.push_back(quint32(first));
    for (qsizetype i = first; i < n; ++i) {
        while (n - i >= PerWord) {
            quint64 word;
            std::memcpy(&word, chars + i, sizeof(word));
            const quint64 cr = word ^ (Ones * '\r');
            const quint64 lf = word ^ (Ones * '\n');
            if ((((cr - Ones) & ~cr) | ((lf - Ones) & ~lf)) & Highs)
                break;
            i += PerWord;
        }
        if (i >= n)
            break;
        const char16_t c = chars[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (c == u'\r' && i + 1 < n && chars[i + 1] == u'\n')
            ++i;
        if (i + 1 < n)
            starts.push_back(quint32(i + 1));
    }
}

// The same on bytes, where memchr finds the next CR and the next LF many bytes at a time.
const char* FindByte(const char* from, const char* end, char byte)
{
    const void* found = std::memchr(from, byte, std::size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
}

void FindLineStarts(const char* chars, qsizetype n, qsizetype first, std::vector<quint32>& starts)
{
    if (n <= first)
        return;
    const char* const end = chars + n;
    std::size_t feeds = 0;
    for (const char* lf = FindByte(chars + first, end, '\n'); lf != end; lf = FindByte(lf + 1, end, '\n'))
        ++feeds;
    starts.reserve(feeds + 1);
    starts.push_back(quint32(first));
    const char* cr = FindByte(chars + first, end, '\r');
    const char* lf = FindByte(chars + first, end, '\n');
    for (const char* at = std::min(cr, lf); at != end; at = std::min(cr, lf)) {
        const char* next = at + 1;
        if (*at == '\r' && next != end && *next == '\n')
            ++next;
        if (next != end)
            starts.push_back(quint32(next - chars));
        if (cr < next)
            cr = FindByte(next, end, '\r');
        if (lf < next)
            lf = FindByte(next, end, '\n');
    }
}

// The length of the line that begins at «start», where the next line begins at «end» (or the
// characters end there): the line and the one line end that closed it, if any, lie between.
template <typename Char> qsizetype LineLength(const Char* chars, qsizetype start, qsizetype end)
{
    qsizetype length = end - start;
    if (length > 0 && chars[end - 1] == Char('\n')) {
        --length;
        if (length > 0 && chars[end - 2] == Char('\r'))
            --length;
    } else if (length > 0 && chars[end - 1] == Char('\r')) {
        --length;
    }
    return length;
}

// The line's span without the blanks at either end. A blank is the byte 0x20 in every encoding the
// files are read in, and no other character holds that byte.
template <typename Char> void TrimSpan(const Char*& first, qsizetype& length)
{
    while (length > 0 && first[0] == Char(' ')) {
        ++first;
        --length;
    }
    while (length > 0 && first[length - 1] == Char(' '))
        --length;
}
} // namespace

DataLines::DataLines(QString text) : m_text(std::move(text))
{
    FindLineStarts(reinterpret_cast<const char16_t*>(m_text.constData()), m_text.size(), 0, m_starts);
}

DataLines::DataLines(QByteArray bytes, qsizetype first, LineDecoder decode, LargeBlock storage)
    : m_storage(std::move(storage)), m_bytes(std::move(bytes)), m_decode(decode)
{
    FindLineStarts(m_bytes.constData(), m_bytes.size(), first, m_starts);
}

qsizetype DataLines::NextStart(qsizetype index) const
{
    const std::size_t next = std::size_t(index) + 1;
    return next < m_starts.size() ? qsizetype(m_starts[next]) : (m_decode ? m_bytes.size() : m_text.size());
}

std::optional<QByteArrayView> DataLines::TrimmedBytesAt(qsizetype index) const
{
    if (!m_decode)
        return std::nullopt;
    const qsizetype start = m_starts.at(std::size_t(index));
    const char* first = m_bytes.constData() + start;
    qsizetype length = LineLength(m_bytes.constData(), start, NextStart(index));
    TrimSpan(first, length);
    return QByteArrayView(first, length);
}

QString DataLines::TrimmedAt(qsizetype index) const
{
    if (const std::optional<QByteArrayView> bytes = TrimmedBytesAt(index))
        return m_decode(*bytes);
    const qsizetype start = m_starts.at(std::size_t(index));
    const auto* chars = reinterpret_cast<const char16_t*>(m_text.constData());
    const char16_t* first = chars + start;
    qsizetype length = LineLength(chars, start, NextStart(index));
    TrimSpan(first, length);
    return QString(reinterpret_cast<const QChar*>(first), length);
}

QString DataLines::at(qsizetype index) const
{
    const qsizetype start = m_starts.at(std::size_t(index));
    if (m_decode)
        return m_decode(QByteArrayView(m_bytes.constData() + start,
                                       LineLength(m_bytes.constData(), start, NextStart(index))));
    const auto* chars = reinterpret_cast<const char16_t*>(m_text.constData());
    return QString(reinterpret_cast<const QChar*>(chars + start), LineLength(chars, start, NextStart(index)));
}
