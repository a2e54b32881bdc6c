/*
 * Checks whether an output file may be written at a path. The path is refused, in this order, if
 * it is a data file or a copy of one, if it is not a regular file, or if it is an existing file
 * whose first bytes show another kind.
 */
#include "guide_output/output_file.h"

#include "guide_files/file_safety.h"

#include <QFile>

namespace {
bool HoldsNothingOrKind(const QString& path, const std::function<bool(const QByteArray& start)>& isOfKind)
{
    QFile file(path);
    if (!file.exists())
        return true;
    // An existing file that cannot be read is refused, while an empty one is accepted.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(64);
    return start.isEmpty() || isOfKind(start);
}
} // namespace

OutputCheck CheckOutputPath(const QString& path, const std::function<bool(const QByteArray& start)>& isOfKind)
{
    if (IsDataFileOrBackup(path))
        return {OutputRefusal::DataFile, {}};
    if (const QString kind = NonRegularKind(path); !kind.isEmpty())
        return {OutputRefusal::NotAFile, kind};
    if (!HoldsNothingOrKind(path, isOfKind))
        return {OutputRefusal::OtherKind, {}};
    return {};
}
