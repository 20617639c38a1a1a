#include "platform/lifecycle/QuitSignals.h"

#include <QSignalSpy>
#include <QtTest>
#include <csignal>

// The signals that end a program politely reach the event loop as a notice, and the process
// goes on until it quits by itself.
class TestQuitSignals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signalBecomesANotice_data();
    void signalBecomesANotice();
    void aSecondListenerIsRefused();
    void goneListenerGivesTheSignalsBack();
};

void TestQuitSignals::signalBecomesANotice_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestQuitSignals::signalBecomesANotice()
{
    QFETCH(int, signalNumber);
    QuitSignals quit;
    QVERIFY(quit.isInstalled());
    QSignalSpy received(&quit, &QuitSignals::received);
    QVERIFY(::raise(signalNumber) == 0);
    // Nothing runs inside the handler: the notice comes from the event loop.
    QCOMPARE(received.size(), 0);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toInt(), signalNumber);
    // Two signals in a row are two notices.
    QVERIFY(::raise(signalNumber) == 0);
    QVERIFY(::raise(signalNumber) == 0);
    QTRY_COMPARE(received.size(), 3);
}

void TestQuitSignals::aSecondListenerIsRefused()
{
    QuitSignals first;
    QuitSignals second;
    QVERIFY(first.isInstalled());
    QVERIFY(!second.isInstalled());
    QSignalSpy received(&first, &QuitSignals::received);
    QVERIFY(::raise(SIGTERM) == 0);
    QVERIFY(received.wait(5000));
}

void TestQuitSignals::goneListenerGivesTheSignalsBack()
{
    // Ignored before: once the listener is gone, the signal is ignored again rather than
    // written to a closed pipe.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old = {};
    QVERIFY(::sigaction(SIGHUP, &ignore, &old) == 0);
    {
        QuitSignals quit;
        QVERIFY(quit.isInstalled());
    }
    struct sigaction now = {};
    QVERIFY(::sigaction(SIGHUP, nullptr, &now) == 0);
    QVERIFY(now.sa_handler == SIG_IGN);
    QVERIFY(::raise(SIGHUP) == 0);
    QVERIFY(::sigaction(SIGHUP, &old, nullptr) == 0);
    // A new listener hears them again.
    QuitSignals again;
    QVERIFY(again.isInstalled());
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
