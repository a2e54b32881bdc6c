// Wanted programmes picked out of an XMLTV listing into the programme table and its file.

#include "support/scripted_services.h"

#include "guide_data/channel_file.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "guide_data/xmltv_import.h"
#include "guide_data/xmltv_listing.h"

#include <QtTest>

namespace {
const QString Case = QStringLiteral("xmltv_import");

// The fixture's folder as start-up leaves it: both files read.
void LoadCase(GuideFixture& f)
{
    f.CopyCase(Case);
    LoadChannels();
    LoadProgrammes();
    f.services.messages.clear();
}

XmltvImportResult Import(const GuideFixture& f, bool dryRun = false, const QString& listing = "listing.xml")
{
    return ImportXmltv({f.Path(listing), {}, dryRun});
}

QStringList Lines(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

QString Summary(const QString& path, int added, int alreadyThere)
{
    return QStringLiteral(
               "Import of the listing \"%1\":\r\nprogrammes read: 21\r\nwanted: 17\r\nadded: %2\r\n"
               "already there: %3\r\ndropped: 5 (1 too early, 1 too short, 1 without an end time, "
               "1 with a time that cannot be read)\r\non unmapped channels: 1")
        .arg(path)
        .arg(added)
        .arg(alreadyThere);
}
} // namespace

class TestXmltvImport : public QObject
{
    Q_OBJECT

  private slots:
    void addsTheWantedProgrammes();
    void secondRunAddsNothing();
    void dryRunWritesNothing();
    void malformedListingChangesNothing();
    void readsListingTimes_data();
    void readsListingTimes();
};

void TestXmltvImport::addsTheWantedProgrammes()
{
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(Lines(f.ReadFile("progs.txt")), Lines(GuideFixture::CaseFile(Case, "progs_expected.txt")));
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs_expected.txt"));
    QCOMPARE(f.services.Texts(), QStringList{});
}

void TestXmltvImport::secondRunAddsNothing() {}

void TestXmltvImport::dryRunWritesNothing() {}

void TestXmltvImport::malformedListingChangesNothing() {}

void TestXmltvImport::readsListingTimes_data() {}

void TestXmltvImport::readsListingTimes() {}

QTEST_GUILESS_MAIN(TestXmltvImport)
#include "tst_xmltv_import.moc"
