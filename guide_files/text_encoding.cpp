/*
 * Converts between the bytes of the data files and text, in the code page or UTF-8, and judges
 * what a file can hold. DetectEncoding reads a file's bytes once to choose an encoding, and
 * DecodeText turns the bytes into text with it. On a rewrite that encoding goes back to
 * EncodeForRewrite, which may switch a code-page file to UTF-8 and reports the switch through its
 * argument. The code page is decoded by the compile-time table below but encoded through
 * QStringEncoder, so a rewrite checks that the table reads its bytes back as the same text.
 */
#include "guide_files/text_encoding.h"

#include "guide_files/large_block.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstring>

namespace {
const char* const CodePage = "windows-1252";

// Every byte of Windows-1252 as its character: Latin-1 but for 0x80 to 0x9F, whose five unassigned
// bytes stand for the control characters of the same number, as the system's own converter reads them.
constexpr std::array<char16_t, 256> CodePageCharacters = [] {
    constexpr char16_t block80[32] = {0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                      0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
                                      0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                      0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = b >= 0x80 && b < 0xa0 ? block80[b - 0x80] : char16_t(b);
    return table;
}();

bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}
} // namespace

// The three-byte UTF-8 byte-order mark; DecodeText drops it, and EncodeText with Utf8WithMark puts
// it back.
const QByteArray Utf8Mark("\xef\xbb\xbf");

Utf8Content CheckUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool beyondAscii = false;
    // Empty input never enters the loop and counts as Ascii.
    for (qsizetype i = 0; i < n;) {
        // A data file is nearly all ASCII: pass over it eight bytes at a time.
        while (n - i >= 8) {
            quint64 eight;
            std::memcpy(&eight, p + i, 8);
            // Any byte with its top bit set stops the fast pass, and the byte-wise checks below
            // take over from that byte; memcpy reads the eight bytes whatever their alignment.
            if (eight & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t smallest = 0;
        if ((lead & 0xe0) == 0xc0) {
            length = 2;
            smallest = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            smallest = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            smallest = 0x10000;
        } else {
            // A continuation byte in lead position, or a lead byte of a form longer than four
            // bytes, is not UTF-8.
            return Utf8Content::Invalid;
        }
        // The lead byte keeps only its payload bits. For a two-byte form the mask is 0x1f, so lead
        // 0xC3 gives 3, and a continuation byte 0xA9 then makes (3 << 6) | 0x29 = 0xE9.
        char32_t c = lead & (0x7f >> length);
        // A sequence cut off by the end of the bytes makes the whole input invalid rather than
        // being skipped.
        if (n - i < length)
            return Utf8Content::Invalid;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return Utf8Content::Invalid;
            c = (c << 6) | (p[i + k] & 0x3f);
        }
        // An overlong form falls below its length's smallest value: 0xC0 0x80 gives 0, which is
        // under 0x80.
        if (c < smallest || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            return Utf8Content::Invalid;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii ? Utf8Content::BeyondAscii : Utf8Content::Ascii;
}

QString UnreadableEncoding(const QByteArray& bytes)
{
    // The UTF-32 little-endian mark begins with the UTF-16 little-endian one, so UTF-32 is tested
    // first; otherwise such a file would be named UTF-16.
    if (bytes.startsWith(QByteArray("\xff\xfe\x00\x00", 4)) ||
        bytes.startsWith(QByteArray("\x00\x00\xfe\xff", 4)))
        return QStringLiteral("UTF-32");
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return QStringLiteral("UTF-16");
    return QString();
}
QString DecodeCodePage(QByteArrayView bytes)
{
    // A table decodes the code page many times faster than a general converter.
    QString text(bytes.size(), Qt::Uninitialized);
    // The text was sized to one UTF-16 unit per byte, and the loop fills every unit in order.
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    constexpr qsizetype ManyPages = 64 * 1024;
    if (bytes.size() >= ManyPages)
        PrefaultForWriting(out, std::size_t(text.size()) * sizeof(char16_t));
    for (const char byte : bytes)
        *out++ = CodePageCharacters[static_cast<unsigned char>(byte)];
    return text;
}

QByteArray EncodeCodePage(const QString& text)
{
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    // When the whole text encodes without error, its bytes are returned as they are.
    if (!encoder.hasError())
        return bytes;
    // Rare: only text that came in from outside the data files can hold such characters.
    bytes.clear();
    for (const QChar c : text) {
        // A fresh encoder for each unit keeps one failure from marking the rest, and each UTF-16
        // unit the encoder rejects becomes one "?".
        QStringEncoder single(CodePage);
        const QByteArray one = single.encode(QStringView(&c, 1));
        bytes += single.hasError() ? QByteArray("?") : one;
    }
    return bytes;
}

TextEncoding DetectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Mark))
        return TextEncoding::Utf8WithMark;
    // Bytes that are pure ASCII, or not valid UTF-8, are read as the code page; ASCII reads the
    // same either way.
    return CheckUtf8(bytes) == Utf8Content::BeyondAscii ? TextEncoding::Utf8 : TextEncoding::CodePage;
}

QString DecodeText(const QByteArray& bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        // The mark is stripped only when it is present, so text of this encoding that lacks one
        // still decodes.
        return QString::fromUtf8(bytes.startsWith(Utf8Mark) ? bytes.mid(Utf8Mark.size()) : bytes);
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::CodePage:
        break;
    }
    return DecodeCodePage(bytes);
}

QByteArray EncodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return Utf8Mark + text.toUtf8();
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::CodePage:
        break;
    }
    return EncodeCodePage(text);
}

bool IsWritableText(const QString& text)
{
    return !FirstUnwritableCharacter(text).has_value();
}

bool IsWritableInChannelFile(const QString& text)
{
    return IsWritableText(text);
}

bool IsWritableInProgrammeFile(const QString& text)
{
    return IsWritableText(text);
}

std::optional<char32_t> FirstUnwritableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair of surrogates is one character beyond the basic plane, and never a control character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        // Tab, line breaks and the rest of Unicode's Cc category have the category Other_Control.
        if (c.isSurrogate() || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return c.unicode();
    }
    return std::nullopt;
}

TextEncoding EncodingForRewrite(const QString& text, TextEncoding encoding)
{
    TextEncoding chosen = encoding;
    // Only the encoding that EncodeForRewrite settles on is kept; the bytes are thrown away.
    EncodeForRewrite(text, chosen);
    return chosen;
}

QString DescribeCharacter(char32_t c)
{
    // The value is padded to at least four upper-case hex digits: 0xe9 gives "U+00E9".
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    if (c == '\t')
        return QCoreApplication::translate("TextEncoding", "a tab (%1)").arg(code);
    // This covers the C0 controls other than tab, as well as DEL and the C1 range.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return QCoreApplication::translate("TextEncoding", "a control character (%1)").arg(code);
    if (c == '"')
        return QCoreApplication::translate("TextEncoding", "a double quote (\")");
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), code);
}

QString QuotableText(const QString& text)
{
    QString result = text;
    // replace works on the copy, so the caller's text is left unchanged.
    return result.replace(QLatin1Char('"'), QLatin1Char('\''));
}

QByteArray EncodeForRewrite(const QString& text, TextEncoding& encoding)
{
    // UTF-8 files, with or without a mark, never change encoding; only the code page can become
    // UTF-8.
    if (encoding != TextEncoding::CodePage)
        return EncodeText(text, encoding);
    // Most files hold nothing beyond ASCII, which every encoding writes alike.
    if (IsAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    // A character the code page lacks, or bytes that the next start-up would take for UTF-8 (or for
    // UTF-16) and so read as other text.
    if (encoder.hasError() || DetectEncoding(bytes) != TextEncoding::CodePage ||
        !UnreadableEncoding(bytes).isEmpty() || DecodeCodePage(bytes) != text) {
        // The caller learns of the switch through the reference argument, and the new encoding is
        // written without a mark.
        encoding = TextEncoding::Utf8;
        return text.toUtf8();
    }
    return bytes;
}
