#include "StatementProgress.h"

#include "DisplayTestSupport.h"
#include "PaintCount.h"
#include "objects/Application.h"
#include "objects/Connection.h"
#include "platform/CallError.h"
#include "platform/db/Dao.h"
#include "platform/db/JetErrors.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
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
        QCOMPARE(window.windowModality(), Qt::ApplicationModal);
        QVERIFY(window.minimumDuration() <= std::max(0, 300 - askedAfter));
        QVERIFY(window.minimumDuration() >= std::max(0, 300 - askedAfter - 100)); // a slow machine's margin
        QVERIFY(!progress.stopped());
        window.cancel();
        QVERIFY(progress.stopped());
    }

    // A statement that outlasts the window's wait, as a broad search on a large database does: from
    // 300 ms on every round of events finds the window up; it is painted and its bar moves while the
    // statement runs; Esc, wherever the focus is, or the window's button stops the statement.
    void aLongStatementShowsItsWindowMovingAndStops_data() {
        QTest::addColumn<QString>("stop");
        QTest::addRow("Esc in the main window") << QStringLiteral("Esc main");
        QTest::addRow("Esc in the progress window") << QStringLiteral("Esc progress");
        QTest::addRow("the window's button") << QStringLiteral("button");
    }
    void aLongStatementShowsItsWindowMovingAndStops() {
        QFETCH(QString, stop);
        displaytest::SampleProgram program;
        const auto database = program.application()->Connection()->Database();
        QWidget main;
        auto* field = new QLineEdit(&main);
        main.resize(600, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        field->setFocus();
        const apptest::PaintCount paints;
        display::StatementProgress progress(&main, QStringLiteral("Suche läuft"), QStringLiteral("Abbrechen"),
                                            database);
        QElapsedTimer clock; // started after the progress: it never runs ahead of the progress's own
        clock.start();
        bool lateWindow = false;
        bool sent = false;
        int roundsAfterStop = 0;
        qint64 lastRound = 0;
        QTimer rounds; // times out once in every round of events the statement lets run
        connect(&rounds, &QTimer::timeout, &main, [&] {
            auto* window = main.findChild<QProgressDialog*>();
            const bool up = window != nullptr && window->isVisible();
            // This round began after the last one ended: 300 ms after the start, if that one was.
            if (!up && lastRound >= 300 && !sent) {
                lateWindow = true;
            }
            lastRound = clock.elapsed();
            if (sent || lateWindow) {
                // A stop that is not felt, or a window too late: ended all the same.
                if (++roundsAfterStop > 3 && window != nullptr) {
                    window->cancel();
                }
                return;
            }
            if (!up || paints.of(window) == 0 || paints.of(window->findChild<QProgressBar*>()) < 3) {
                return;
            }
            sent = true;
            if (stop == QStringLiteral("Esc main")) {
                QTest::keyClick(field, Qt::Key_Escape);
            } else if (stop == QStringLiteral("Esc progress")) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        rounds.start(0);
        int failure = 0;
        try {
            // Hundreds of millions of rows: seconds on any machine, unless stopped.
            (void)database->openRecordset(
                "SELECT Count(*) AS n FROM tabStahlbez AS a, tabStahlbez AS b, tabStahlbezVorkommen AS c",
                platform::db::RecordsetType::Snapshot);
        } catch (const platform::CallError& e) {
            failure = e.number();
        }
        QVERIFY2(!lateWindow, "the window was not up 300 ms after the start");
        QVERIFY2(sent, "the window was not painted, or its bar did not move");
        QVERIFY2(roundsAfterStop <= 1, "the stop was not felt at once");
        QCOMPARE(failure, platform::db::jet::Cancelled);
        QVERIFY(progress.stopped());
    }
};

QTEST_MAIN(StatementProgressTest)
#include "StatementProgressTest.moc"
