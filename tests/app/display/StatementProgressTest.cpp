#include "StatementProgress.h"

#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QWidget>

// The progress window of a search: made only once the search asks for it, so that a search over in
// a blink makes none, and then up after the same time from the search's start as ever.
class StatementProgressTest : public QObject {
    Q_OBJECT

private slots:
    void aSearchThatNeverAsksMakesNoWindow() {
        QWidget panel;
        {
            display::StatementProgress progress(&panel, QStringLiteral("Suche läuft"),
                                                QStringLiteral("Abbrechen"), nullptr);
            QVERIFY(panel.findChildren<QProgressDialog*>().isEmpty());
            QVERIFY(!progress.stopped());
        }
        QVERIFY(panel.findChildren<QProgressDialog*>().isEmpty());
    }

    void theWindowIsMadeOnceAndComesUpThreeTenthsAfterTheStart_data() {
        QTest::addColumn<int>("askedAfter");
        QTest::addRow("asked at once") << 0;
        QTest::addRow("asked after 100 ms") << 100;
        QTest::addRow("asked after 400 ms") << 400;
    }
    void theWindowIsMadeOnceAndComesUpThreeTenthsAfterTheStart() {
        QFETCH(int, askedAfter);
        QWidget panel;
        display::StatementProgress progress(&panel, QStringLiteral("Suche läuft"),
                                            QStringLiteral("Abbrechen"), nullptr);
        QThread::msleep(static_cast<unsigned long>(askedAfter));
        QProgressDialog& window = progress.window();
        QCOMPARE(&progress.window(), &window);
        QCOMPARE(panel.findChildren<QProgressDialog*>().size(), 1);
        QCOMPARE(window.labelText(), QStringLiteral("Suche läuft"));
        QCOMPARE(window.windowModality(), Qt::WindowModal);
        QVERIFY(window.minimumDuration() <= std::max(0, 300 - askedAfter));
        QVERIFY(window.minimumDuration() >= std::max(0, 300 - askedAfter - 100)); // a slow machine's margin
        QVERIFY(!progress.stopped());
        window.cancel();
        QVERIFY(progress.stopped());
    }
};

QTEST_MAIN(StatementProgressTest)
#include "StatementProgressTest.moc"
