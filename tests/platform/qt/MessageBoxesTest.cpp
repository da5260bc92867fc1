// The real message boxes, worked with the keyboard as a user would: Enter chooses the default button.

#include "platform/qt/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// Declared before the test's data columns use it: a later declaration would specialise a template
// that the optimiser has instantiated already.
Q_DECLARE_METATYPE(std::optional<platform::qt::MessageBoxes::Answer>)

namespace {

using platform::qt::MessageBoxes;
using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;

// Each test arms a zero-delay timer before calling show: show waits in a modal loop, so the timer
// fires inside it, finds the box as the active modal widget and presses Return, which ends the
// loop and returns the answer.
class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void enterChoosesTheDefaultButton_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<std::optional<Answer>>("defaultAnswer");
        QTest::addColumn<Answer>("answer");
        QTest::addRow("a question without default: the first button")
            << Buttons::YesNo << std::optional<Answer>() << Answer::Yes;
        QTest::addRow("a question with No as default")
            << Buttons::YesNo << std::optional(Answer::No) << Answer::No;
        QTest::addRow("abort as default")
            << Buttons::AbortRetryIgnore << std::optional(Answer::Abort) << Answer::Abort;
        // Retry is not one of YesNo's buttons, so the default falls back to the first button, Yes.
        QTest::addRow("a default that is not offered: the first button")
            << Buttons::YesNo << std::optional(Answer::Retry) << Answer::Yes;
    }
    void enterChoosesTheDefaultButton() {
        QFETCH(Buttons, buttons);
        QFETCH(std::optional<Answer>, defaultAnswer);
        QFETCH(Answer, answer);
        // Set only inside the modal loop, so it proves that show opened a box rather than
        // returning at once.
        bool pressed = false;
        QTimer::singleShot(0, [&pressed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failing QVERIFY returns only from the lambda, before pressed is set, so the later
            // QVERIFY(pressed) fails too.
            QVERIFY(box != nullptr);
            pressed = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform::qt::QtMessageBoxes messages;
        const auto chosen =
            messages.show(nullptr, QStringLiteral("Jetzt downloaden?"), QStringLiteral("Graukant"),
                          MessageBoxes::Icon::Information, buttons, defaultAnswer);
        QVERIFY(pressed);
        QCOMPARE(chosen, answer);
    }

    // A window that goes while a box shown over it is open (a splash on its close timer) takes its
    // children with it: the box is not one of them, stays open for the user and answers as chosen.
    void aWindowThatGoesWhileItsBoxIsOpenLeavesTheBox_data() {
        QTest::addColumn<bool>("deleteOnClose");
        QTest::addRow("closed, deleting itself") << true;
        QTest::addRow("deleted outright") << false;
    }
    void aWindowThatGoesWhileItsBoxIsOpenLeavesTheBox() {
        QFETCH(bool, deleteOnClose);
        auto* splash = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
        splash->resize(300, 200);
        splash->show();
        // Once exposed, the splash has a native window whose handle the transient-parent check
        // compares against.
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        // Becomes null when the splash is deleted, so the lambda can tell it went without touching
        // freed memory.
        QPointer<QWidget> watched = splash;
        // With the splash as context, the timer is dropped if the splash goes first. The
        // zero-delay timer fires first; its QTRY_VERIFY keeps processing events, and this one
        // fires during that wait and removes the splash.
        QTimer::singleShot(50, splash, [splash, deleteOnClose] {
            if (deleteOnClose) {
                splash->setAttribute(Qt::WA_DeleteOnClose);
                splash->close();
            } else {
                delete splash;
            }
        });
        bool seenAfter = false;
        bool transient = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            // With no QObject parent, the box is not among the children deleted along with the
            // splash.
            QVERIFY(box->parent() == nullptr);
            // Read before the splash goes, since watched is null afterwards.
            transient = !watched.isNull() && box->windowHandle() != nullptr &&
                        box->windowHandle()->transientParent() == watched->windowHandle();
            QTRY_VERIFY(watched.isNull());
            seenAfter = box->isVisible();
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform::qt::QtMessageBoxes messages;
        // Passes the splash, which is deleted while show is still waiting for the answer.
        const auto chosen = messages.show(splash, QStringLiteral("Die Datei kann nicht geschrieben werden."),
                                          QStringLiteral("Graukant"), MessageBoxes::Icon::Exclamation,
                                          Buttons::YesNo, Answer::No);
        QVERIFY(watched.isNull());
        QVERIFY(transient);
        QVERIFY(seenAfter);
        // Return chose the default, No, even though the window the box was shown over has gone.
        QCOMPARE(chosen, Answer::No);
    }
};

} // namespace

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
