#include "guide_data/data_file.h"

#include "guide_data/data_text.h"
#include "guide_data/file_safety.h"
#include "guide_data/folder_lock.h"
#include "guide_data/guide_error.h"
#include "guide_data/large_block.h"
#include "guide_data/user_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const CodePage = "windows-1252";

QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The new file takes the old one's mode bits as they are. Qt copies its permissions instead, which add
// what the current user may do: root's rewrite of a read-only file would make it writable. A rewrite by
// root keeps the owner and group too, or the file would become root's and unreadable for its owner.
bool KeepModeAndOwner(const QString& path, const QSaveFile& file)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    if (::geteuid() == 0 && ::fchown(file.handle(), status.st_uid, status.st_gid) != 0)
        return false;
    return ::fchmod(file.handle(), status.st_mode & 07777) == 0;
}

// Enough to notice another program's change, and cheap next to writing the file: its size and a hash
// of its bytes.
QByteArray HashOf(const QByteArray& bytes)
{
    return QByteArray::number(bytes.size()) + ':' +
           QByteArray::number(quint64(qHashBits(bytes.constData(), size_t(bytes.size()), 0x6475736b)));
}

// The hash of what the file at path holds now; empty when there is none. Nothing when it cannot be
// read, and then nobody can tell whether it changed.
std::optional<QByteArray> HashOnDisk(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    QFile file(path);
    if (!WhyNotReadable(path).isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return HashOf(bytes);
}

// whatHappened completes "The file ... ", whatIsLost begins the clause of what the rewrite will not hold.
bool KeepOriginal(const QString& path, const QString& whatHappened, const QString& whatIsLost,
                  const QString& whatIsKept = QStringLiteral("The original file"))
{
    QString backup;
    QString reason;
    if (!KeepBackup(path, backup, reason)) {
        ShowMessage(
            QStringLiteral("The file \"%1\" %2, and a copy of it could not be kept as \"%3\":\r\n%4\r\n\r\n"
                           "The file has not been rewritten, so nothing in it is lost. Your change is "
                           "kept while %5 runs.")
                .arg(NativePath(path), whatHappened, NativePath(backup), reason, AppTitle),
            MessageIcon::Warning);
        return false;
    }
    ShowMessage(
        QStringLiteral("The file \"%1\" %2, so %3 not in %4's lists and will not be in the rewritten "
                       "file.\r\n\r\n%5 has been kept as \"%6\".")
            .arg(NativePath(path), whatHappened, whatIsLost, AppTitle, whatIsKept, NativePath(backup)),
        MessageIcon::Warning);
    return true;
}

bool KeepOriginal(const QString& path, bool loadIncomplete, int skippedLine)
{
    if (!loadIncomplete && skippedLine == 0)
        return KeepOriginal(
            path,
            QStringLiteral("has been changed by another program since %1 read or saved it").arg(AppTitle),
            QStringLiteral("those changes are"), QStringLiteral("The file as it was found"));
    if (loadIncomplete)
        return KeepOriginal(path,
                            QStringLiteral("could not be read completely when %1 started").arg(AppTitle),
                            QStringLiteral("what came after the line that could not be read is"));
    return KeepOriginal(
        path,
        QStringLiteral("has lines that %1 did not read when it started (the first is line %2)")
            .arg(AppTitle)
            .arg(skippedLine),
        QStringLiteral("they are"));
}

const QByteArray Utf8Mark("\xef\xbb\xbf");

enum class Utf8Content {
    Invalid,
    Ascii,
    BeyondAscii,
};

// Whether the bytes are valid UTF-8 as the standard defines it (no overlong forms, no surrogates,
// nothing above U+10FFFF), and if so whether they hold a character beyond ASCII.
Utf8Content CheckUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool beyondAscii = false;
    for (qsizetype i = 0; i < n;) {
        // A data file is nearly all ASCII: pass over it eight bytes at a time.
        while (n - i >= 8) {
            quint64 eight;
            std::memcpy(&eight, p + i, 8);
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
            return Utf8Content::Invalid;
        }
        char32_t c = lead & (0x7f >> length);
        if (n - i < length)
            return Utf8Content::Invalid;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return Utf8Content::Invalid;
            c = (c << 6) | (p[i + k] & 0x3f);
        }
        if (c < smallest || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            return Utf8Content::Invalid;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii ? Utf8Content::BeyondAscii : Utf8Content::Ascii;
}

// The name of a Unicode encoding whose byte-order mark the bytes begin with, other than UTF-8's.
QString UnreadableMark(const QByteArray& bytes)
{
    if (bytes.startsWith(QByteArray("\xff\xfe\x00\x00", 4)) ||
        bytes.startsWith(QByteArray("\x00\x00\xfe\xff", 4)))
        return QStringLiteral("UTF-32");
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return QStringLiteral("UTF-16");
    return QString();
}
bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The bytes of a rewrite, and the encoding they are in (see EncodingForRewrite).
QByteArray EncodeForRewrite(const QString& text, TextEncoding& encoding)
{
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
        !UnreadableMark(bytes).isEmpty() || DecodeCodePage(bytes) != text) {
        encoding = TextEncoding::Utf8;
        return text.toUtf8();
    }
    return bytes;
}
} // namespace

// The file's bytes are hashed when hash is given, before anything can stop the reading.
DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding,
                       std::optional<QByteArray>* hash);

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that a short write (a full disk, a size limit) shows in write()'s count: a buffered
    // write can lose its tail at the flush without failing the commit.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && KeepModeAndOwner(path, file) &&
        file.write(bytes) == bytes.size() && file.commit()) {
        // The rename happened in the folder of the link's target, where the file really is.
        SyncFolder(SavedFilePath(path));
        return true;
    }
    systemCode = errno;
    reason = systemCode != 0 ? qt_error_string(systemCode) : file.errorString();
    file.cancelWriting();
    return false;
}

namespace {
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

} // namespace

QString DecodeCodePage(QByteArrayView bytes)
{
    // A table decodes the code page many times faster than a general converter.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    constexpr qsizetype ManyPages = 64 * 1024;
    if (bytes.size() >= ManyPages)
        PrefaultForWriting(out, std::size_t(text.size()) * sizeof(char16_t));
    for (const char byte : bytes)
        *out++ = CodePageCharacters[static_cast<unsigned char>(byte)];
    return text;
}

namespace {
// A line of a UTF-8 file. Decoding the whole text keeps a byte-order mark that begins a line other
// than the first (QString::fromUtf8 drops one only at the start of what it decodes): so does this.
QString DecodeUtf8Line(QByteArrayView line)
{
    if (!line.startsWith(Utf8Mark))
        return QString::fromUtf8(line);
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(line);
}

// The file's lines, in the encoding found. They are cut from the bytes and decoded one at a time, but
// for one case: after a UTF-8 mark, bytes that are not valid UTF-8 are decoded as a whole, so that
// their replacement characters come out as they always have.
DataLines LinesOf(QByteArray bytes, LargeBlock storage, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::CodePage:
        return DataLines(std::move(bytes), 0, &DecodeCodePage, std::move(storage));
    case TextEncoding::Utf8:
        return DataLines(std::move(bytes), 0, &DecodeUtf8Line, std::move(storage));
    case TextEncoding::Utf8WithMark:
        break;
    }
    const QByteArrayView afterMark = QByteArrayView(bytes).sliced(Utf8Mark.size());
    if (CheckUtf8(afterMark) == Utf8Content::Invalid)
        return DataLines(DecodeText(bytes, encoding));
    // As QString::fromUtf8 takes the text after the mark: one more mark right after it goes too.
    const qsizetype first = Utf8Mark.size() * (afterMark.startsWith(Utf8Mark) ? 2 : 1);
    return DataLines(std::move(bytes), first, &DecodeUtf8Line, std::move(storage));
}

// The whole file, as far as it reached when it was opened, as QIODevice::readAll reads it. One of a
// megabyte or more is read into a block of its own (see LargeBlock), which «storage» then holds and
// the bytes point into. Empty when the reading fails, which the file's error then tells.
QByteArray ReadWhole(QFile& file, LargeBlock& storage)
{
    constexpr qint64 LargeFile = 1024 * 1024;
    const qint64 expected = file.size();
    if (expected < LargeFile || expected > MaxDataFileSize)
        return file.readAll();
    LargeBlock block{std::size_t(expected)};
    if (!block.data())
        return file.readAll();
    qint64 filled = 0;
    while (filled < expected) {
        const qint64 got = file.read(block.data() + filled, expected - filled);
        if (got < 0)
            return {};
        if (got == 0)
            break;
        filled += got;
    }
    storage = std::move(block);
    return QByteArray::fromRawData(storage.data(), filled);
}
} // namespace

QByteArray EncodeCodePage(const QString& text)
{
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // Rare: only text that came in from outside the data files can hold such characters.
    bytes.clear();
    for (const QChar c : text) {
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
    return CheckUtf8(bytes) == Utf8Content::BeyondAscii ? TextEncoding::Utf8 : TextEncoding::CodePage;
}

QString DecodeText(const QByteArray& bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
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
        if (c.isSurrogate() || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return c.unicode();
    }
    return std::nullopt;
}

TextEncoding EncodingForRewrite(const QString& text, TextEncoding encoding)
{
    TextEncoding chosen = encoding;
    EncodeForRewrite(text, chosen);
    return chosen;
}

QString DescribeCharacter(char32_t c)
{
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    if (c == '\t')
        return QStringLiteral("a tab (%1)").arg(code);
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return QStringLiteral("a control character (%1)").arg(code);
    if (c == '"')
        return QStringLiteral("a double quote (\")");
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), code);
}

QString QuotableText(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('"'), QLatin1Char('\''));
}

DataLines ReadDataFile(const QString& path, const QString& source, DataFileState& file)
{
    file.diskKnown = false;
    std::optional<QByteArray> hash;
    DataLines lines = ReadDataFile(path, source, file.encoding, &hash);
    file.diskKnown = hash.has_value();
    file.diskHash = hash.value_or(QByteArray());
    return lines;
}

void NoteFileAbsent(DataFileState& file)
{
    file.diskKnown = true;
    file.diskHash.clear();
}

DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding)
{
    return ReadDataFile(path, source, encoding, nullptr);
}

DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding,
                       std::optional<QByteArray>* hash)
{
    // Checked before the file is opened: opening a pipe waits for a writer, and a device such as
    // /dev/urandom never ends.
    if (const QString why = WhyNotReadable(path); !why.isEmpty())
        throw GuideError(QStringLiteral("Cannot read \"%1\": %2").arg(NativePath(path), why),
                         ErrorNumber::FileAccess, source);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw GuideError(QStringLiteral("Cannot open \"%1\": %2").arg(NativePath(path), file.errorString()),
                         ErrorNumber::FileAccess, source, errno);
    LargeBlock storage;
    QByteArray bytes = ReadWhole(file, storage);
    if (file.error() != QFileDevice::NoError)
        throw GuideError(QStringLiteral("Cannot read \"%1\": %2").arg(NativePath(path), file.errorString()),
                         ErrorNumber::FileAccess, source, errno);
    if (hash)
        *hash = HashOf(bytes);
    if (bytes.size() > MaxDataFileSize)
        throw GuideError(
            QStringLiteral("Cannot read \"%1\": it grew past the %2 MB a data file can be while it was read")
                .arg(NativePath(path))
                .arg(MaxDataFileSize / (1024 * 1024)),
            ErrorNumber::FileAccess, source);
    const QString unreadable = UnreadableMark(bytes);
    if (!unreadable.isEmpty())
        throw GuideError(
            QStringLiteral("Cannot read \"%1\": it is written in %2, an encoding %3 cannot read. "
                           "Save it as UTF-8 or Windows-1252 text.")
                .arg(NativePath(path), unreadable, AppTitle),
            ErrorNumber::InvalidFormat, source);
    encoding = DetectEncoding(bytes);
    return LinesOf(std::move(bytes), std::move(storage), encoding);
}

void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source)
{
    QString reason;
    int systemCode = 0;
    if (!WriteFileWhole(path, bytes, reason, systemCode))
        throw GuideError(QStringLiteral("Cannot create \"%1\": %2").arg(NativePath(path), reason),
                         ErrorNumber::FileAccess, source, systemCode);
}

namespace {
struct SaveFailure
{
    bool happened = false;
    QString reason;
    bool told = false; // the user has been told already
};

// The part of a save that holds the folder's lock: the check for a change made elsewhere, the copy,
// the write.
SaveFailure SaveUnderLock(const QString& path, const QString& content, bool& loadIncomplete,
                          DataFileState& file)
{
    const FolderLock lock;
    if (!lock.IsHeld())
        return {true, lock.Reason()};
    const std::optional<QByteArray> onDisk = HashOnDisk(path);
    const bool changedElsewhere = file.diskKnown && onDisk && !onDisk->isEmpty() && *onDisk != file.diskHash;
    if ((changedElsewhere || loadIncomplete || file.skippedLine > 0) && QFile::exists(path)) {
        // A copy that could not be kept has been told already, with its reason.
        if (!KeepOriginal(path, !changedElsewhere && loadIncomplete, changedElsewhere ? 0 : file.skippedLine))
            return {true, QStringLiteral("a copy of the file could not be kept"), true};
    }
    loadIncomplete = false;
    file.skippedLine = 0;
    TextEncoding encoding = file.encoding;
    const QByteArray bytes = EncodeForRewrite(content, encoding);
    QString reason;
    int systemCode = 0;
    if (!WriteFileWhole(path, bytes, reason, systemCode))
        return {true, reason};
    file.encoding = encoding;
    file.diskKnown = true;
    file.diskHash = HashOf(bytes);
    file.behind = false;
    file.behindReason.clear();
    return {};
}
} // namespace

bool SaveDataFile(const QString& path, const QString& content, bool& loadIncomplete, DataFileState& file,
                  SaveNotice notice)
{
    const SaveFailure failure = SaveUnderLock(path, content, loadIncomplete, file);
    if (!failure.happened)
        return true;
    file.behind = true;
    file.behindReason = failure.reason;
    // Told once the lock is given back: another run need not wait while the user reads this.
    if (notice == SaveNotice::Tell && !failure.told)
        ShowMessage(QStringLiteral("%1 could not save the file \"%2\":\r\n%3\r\n\r\nThe file still holds "
                                   "what it held before. Your change is kept while %1 runs, and %1 tries "
                                   "again to save it at your next change.")
                        .arg(AppTitle, NativePath(path), failure.reason),
                    MessageIcon::Warning);
    return false;
}

QString SavedFilePath(const QString& path)
{
    // As the save itself follows links: a chain of them, but not forever.
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}
