#include <QtTest>
class TestProgrammeFile : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestProgrammeFile)
#include "tst_programme_file.moc"
