// Both readers on one input: the channel file, a line "#####", then the programme file. The tables
// obey their rules, and saving them and reading them back gives the same tables without a box.

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray separator = "\n#####\n";
    const qsizetype at = input.indexOf(separator);
    FreshRun();
    WriteDataFile(QStringLiteral("channels.txt"), at < 0 ? input : input.left(at));
    WriteDataFile(QStringLiteral("progs.txt"), at < 0 ? QByteArray() : input.mid(at + separator.size()));
    LoadBoth();
    CheckTables();
    CheckSaveAndReload();
    return 0;
}
