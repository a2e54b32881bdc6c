#include <QtTest>
class TestInitialise : public QObject { Q_OBJECT };
QTEST_MAIN(TestInitialise)
#include "tst_initialise.moc"
