#include "guide_files/data_file.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide_files/file_safety.h"
#include "guide_files/large_block.h"
#include "guide_files/save_transaction.h"
#include "guide_files/text_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QStringDecoder>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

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

// The file's bytes are hashed when hash is given, before anything can stop the reading.
DataLines ReadDataFile(const QString& path, const QString& source, TextEncoding& encoding,
                       std::optional<QByteArray>* hash);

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
        throw GuideError(
            QCoreApplication::translate("DataFile", "Cannot read \"%1\": %2").arg(NativePath(path), why),
            ErrorNumber::FileAccess, source);
    // Checked once more on its descriptor: a pipe put in the file's place after the check above cannot
    // keep the run waiting.
    struct stat status = {};
    QString reason;
    int systemCode = 0;
    const int descriptor = OpenRegularFile(path, status, reason, systemCode);
    if (descriptor < 0)
        throw GuideError(QStringLiteral("%1 \"%2\": %3")
                             .arg(systemCode != 0 ? QCoreApplication::translate("DataFile", "Cannot open")
                                                  : QCoreApplication::translate("DataFile", "Cannot read"),
                                  NativePath(path), reason),
                         ErrorNumber::FileAccess, source, systemCode);
    QFile file;
    errno = 0;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw GuideError(QCoreApplication::translate("DataFile", "Cannot open \"%1\": %2")
                             .arg(NativePath(path), file.errorString()),
                         ErrorNumber::FileAccess, source, errno);
    }
    LargeBlock storage;
    QByteArray bytes = ReadWhole(file, storage);
    if (file.error() != QFileDevice::NoError)
        throw GuideError(QCoreApplication::translate("DataFile", "Cannot read \"%1\": %2")
                             .arg(NativePath(path), file.errorString()),
                         ErrorNumber::FileAccess, source, errno);
    if (hash)
        *hash = ContentHash(bytes);
    if (bytes.size() > MaxDataFileSize)
        throw GuideError(
            QCoreApplication::translate(
                "DataFile", "Cannot read \"%1\": it grew past the %2 MB a data file can be while it was read")
                .arg(NativePath(path))
                .arg(MaxDataFileSize / (1024 * 1024)),
            ErrorNumber::FileAccess, source);
    const QString unreadable = UnreadableEncoding(bytes);
    if (!unreadable.isEmpty())
        throw GuideError(QCoreApplication::translate(
                             "DataFile",
                             "Cannot read \"%1\": it is written in %2, an encoding %3 cannot read. "
                             "Save it as UTF-8 or Windows-1252 text.")
                             .arg(NativePath(path), unreadable, AppTitle),
                         ErrorNumber::InvalidFormat, source);
    encoding = DetectEncoding(bytes);
    return LinesOf(std::move(bytes), std::move(storage), encoding);
}
