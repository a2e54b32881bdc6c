#include <QtTest>
class TestChannelFile : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestChannelFile)
#include "tst_channel_file.moc"
