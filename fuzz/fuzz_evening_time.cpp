// A typed time on any text, as a start and as an end: -1 after a box that says what is wrong, or a
// time from 1140 to 1799, after at most the one warning that the time was clipped.

#include "fuzz_support.h"

#include "guide/evening_time.h"

namespace {
bool IsClipWarning(const QString& text)
{
    return text.startsWith(QStringLiteral("This programme starts too early")) ||
           text.startsWith(QStringLiteral("This programme goes on too long"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    RecordingServices& services = FreshRun();
    for (const QString& which : {QStringLiteral("start"), QStringLiteral("end")}) {
        services.messages.clear();
        const qint16 minute = ParseEveningTime(text, which);
        const qsizetype boxes = services.messages.size();
        if (minute == -1) {
            if (boxes == 0 || IsClipWarning(services.messages.last().text))
                Fail(QStringLiteral("-1 without a box that says why, for \"%1\"").arg(text));
        } else if (minute < 1140 || minute > 1799) {
            Fail(QStringLiteral("%1 for \"%2\"").arg(minute).arg(text));
        } else if (boxes > 1 || (boxes == 1 && !IsClipWarning(services.messages.first().text))) {
            Fail(QStringLiteral("a time and a box that is no clip warning, for \"%1\"").arg(text));
        }
    }
    return 0;
}
