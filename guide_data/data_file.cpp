#include "guide_data/data_file.h"

#include "guide_data/data_text.h"
#include "guide_data/file_safety.h"
#include "guide_data/guide_error.h"
#include "guide_data/user_services.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <sys/stat.h>

namespace {
const char* const CodePage = "windows-1252";

QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The new file takes the old one's mode bits as they are. Qt copies its permissions instead, which add
// what the current user may do: root's rewrite of a read-only file would make it writable.
bool KeepMode(const QString& path, const QSaveFile& file)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    return ::fchmod(file.handle(), status.st_mode & 07777) == 0;
}

bool KeepOriginal(const QString& path)
{
    QString backup;
    QString reason;
    if (!KeepBackup(path, backup, reason)) {
        ShowMessage(
            QStringLiteral("The file \"%1\" could not be read completely when %2 started, and a copy of "
                           "it could not be kept as \"%3\":\r\n%4\r\n\r\nThe file has not been rewritten, "
                           "so nothing in it is lost. Your change is kept while %2 runs.")
                .arg(NativePath(path), AppTitle, NativePath(backup), reason),
            MessageIcon::Warning);
        return false;
    }
    ShowMessage(QStringLiteral("The file \"%1\" could not be read completely when %2 started, so what came "
                               "after the line that could not be read is not in %2's lists and will not be "
                               "in the rewritten file.\r\n\r\nThe original file has been kept as \"%3\".")
                    .arg(NativePath(path), AppTitle, NativePath(backup)),
                MessageIcon::Warning);
    return true;
}
} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that a short write (a full disk, a size limit) shows in write()'s count: a buffered
    // write can lose its tail at the flush without failing the commit.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && KeepMode(path, file) &&
        file.write(bytes) == bytes.size() && file.commit()) {
        SyncFolder(path);
        return true;
    }
    systemCode = errno;
    reason = systemCode != 0 ? qt_error_string(systemCode) : file.errorString();
    file.cancelWriting();
    return false;
}

QString DecodeCodePage(const QByteArray& bytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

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

bool IsWritableText(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    QStringEncoder encoder(CodePage);
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}

std::optional<char32_t> FirstUnwritableCharacter(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (!IsWritableText(QString::fromUcs4(&c, 1)))
            return c;
    }
    return std::nullopt;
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

DataLines ReadDataFile(const QString& path, const QString& source)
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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw GuideError(QStringLiteral("Cannot read \"%1\": %2").arg(NativePath(path), file.errorString()),
                         ErrorNumber::FileAccess, source, errno);
    if (bytes.size() > MaxDataFileSize)
        throw GuideError(
            QStringLiteral("Cannot read \"%1\": it grew past the %2 MB a data file can be while it was read")
                .arg(NativePath(path))
                .arg(MaxDataFileSize / (1024 * 1024)),
            ErrorNumber::FileAccess, source);
    QString text = DecodeCodePage(bytes);
    bytes = QByteArray(); // gone before the lines are found, to keep the peak low
    return DataLines(std::move(text));
}

void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source)
{
    QString reason;
    int systemCode = 0;
    if (!WriteFileWhole(path, bytes, reason, systemCode))
        throw GuideError(QStringLiteral("Cannot create \"%1\": %2").arg(NativePath(path), reason),
                         ErrorNumber::FileAccess, source, systemCode);
}

bool SaveDataFile(const QString& path, const QString& content, bool& loadIncomplete)
{
    if (loadIncomplete && QFile::exists(path)) {
        if (!KeepOriginal(path))
            return false;
    }
    loadIncomplete = false;
    QString reason;
    int systemCode = 0;
    if (WriteFileWhole(path, EncodeCodePage(content), reason, systemCode))
        return true;
    ShowMessage(
        QStringLiteral("%1 could not save the file \"%2\":\r\n%3\r\n\r\nThe file still holds what it held "
                       "before. Your change is kept while %1 runs.")
            .arg(AppTitle, NativePath(path), reason),
        MessageIcon::Warning);
    return false;
}
