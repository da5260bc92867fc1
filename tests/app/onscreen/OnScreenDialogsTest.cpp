// Windows opened over other windows are drawn on the screen: read back from the X server's root
// window, which is what a person sees, not from the widget's own buffer. Runs on an X server with a
// window manager (with-x-server.sh starts both): the preview's printer button without a printer,
// its question and the file dialog after "Ja", and the about box while the result combination window
// lies under the main window.

#include "QtServices.h"
#include "SampleSteel.h"
#include "ShellFakes.h"
#include "StartUp.h"
#include "WindowFakes.h"
#include "dlgInfo.h"
#include "frmErgebniskombination.h"
#include "frmPrintPreview.h"
#include "frmPrintSettings.h"
#include "platform/qt/MessageBoxes.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QtTest>
#include <cstdlib>
#include <functional>

namespace {

using shell::dialogs::frmPrintPreview;
using shell::dialogs::frmPrintSettings;

/// How long a window may take to appear and be drawn.
constexpr int Patience = 15000;

/// Whether a window manager holds `window` in a frame of its own: its X parent is no longer the root
/// window. Asked of the X server (xwininfo), not of Qt's frame margins: a window mapped while the
/// manager is busy may keep the margins Qt read before the frame came.
bool framedByManager(const QWidget& window) {
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-children"), QStringLiteral("-id"), QString::number(window.winId())});
    if (!tree.waitForFinished(Patience) || tree.exitCode() != 0) {
        return false;
    }
    for (const QString& line : QString::fromLocal8Bit(tree.readAllStandardOutput()).split('\n')) {
        if (line.trimmed().startsWith(QStringLiteral("Parent window id:"))) {
            return !line.contains(QStringLiteral("(the root window)"));
        }
    }
    return false;
}

/// What the screen shows inside `area` (global coordinates), read from the root window.
QImage onScreen(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// The window's frame as the X server has it (the window manager's frame around it), in the
/// screen's device pixels; empty when the window is not framed.
QRect frameOnScreen(const QWidget& window) {
    const auto info = [](const QString& id, const QStringList& options) {
        QProcess run;
        run.start(QStringLiteral("xwininfo"), options + QStringList{QStringLiteral("-id"), id});
        return run.waitForFinished(Patience) && run.exitCode() == 0
                   ? QString::fromLocal8Bit(run.readAllStandardOutput())
                   : QString();
    };
    const auto parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)"))
                            .match(info(QString::number(window.winId()), {QStringLiteral("-children")}));
    if (!parent.hasMatch()) {
        return {};
    }
    const QString frame = info(parent.captured(1), {});
    const auto number = [&frame](const char* name) {
        return QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s+(-?[0-9]+)"))
            .match(frame)
            .captured(1)
            .toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

/// Why the window's frame on screen reaches beyond the screen's available area, empty when it does
/// not; polls while the window manager places it.
QString beyondTheScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    const double ratio = screen->devicePixelRatio();
    const QRect logical = screen->availableGeometry();
    const QRect area(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
                     qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    QRect frame;
    if (QTest::qWaitFor(
            [&] {
                frame = frameOnScreen(window);
                return !frame.isEmpty() && area.contains(frame);
            },
            Patience)) {
        return {};
    }
    return QStringLiteral("%1 at %2,%3 %4x%5 on a screen area of %6x%7")
        .arg(window.metaObject()->className())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.width())
        .arg(area.height());
}

QRect globalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

/// The share of pixels of `shown` that differ from `painted` by more than a little in any channel.
double differing(const QImage& shown, const QImage& painted) {
    if (shown.size() != painted.size() || shown.isNull()) {
        return 1.0;
    }
    constexpr int Tolerance = 8;
    qsizetype off = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (std::abs(qRed(a[x]) - qRed(b[x])) > Tolerance ||
                std::abs(qGreen(a[x]) - qGreen(b[x])) > Tolerance ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > Tolerance) {
                ++off;
            }
        }
    }
    return double(off) / double(qsizetype(shown.width()) * shown.height());
}

/// Dark pixels (text) and light ones (the background) of an image.
struct Ink {
    double light = 0;
    qsizetype dark = 0;
};
Ink inkOf(const QImage& image) {
    Ink ink;
    qsizetype light = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            light += grey >= 160 ? 1 : 0;
            ink.dark += grey <= 96 ? 1 : 0;
        }
    }
    ink.light = image.isNull() ? 0.0 : double(light) / double(qsizetype(image.width()) * image.height());
    return ink;
}

/// Why the screen does not show `window` drawn, empty when it does: the screen over the window's
/// client area must be what the window paints (a window never drawn shows black, or what lay there
/// before, which may well be text on white), and its `text` must stand dark on a light background
/// there (a window that paints itself empty matches its own painting). Polls until then.
QString notDrawn(QWidget& window, const QWidget& text) {
    if (!QTest::qWaitForWindowExposed(&window, Patience)) {
        return QString::fromLatin1(window.metaObject()->className()) + QStringLiteral(" was never shown");
    }
    QString why;
    const bool drawn = QTest::qWaitFor(
        [&] {
            const QImage shown = onScreen(globalRect(window));
            const double off =
                differing(shown, window.grab().toImage().convertToFormat(QImage::Format_RGB32));
            const Ink ink = inkOf(onScreen(globalRect(text)));
            const Ink whole = inkOf(shown);
            why = QStringLiteral("%1 at %2,%3 %4x%5 on screen: %6 % of it unlike the window's own painting, "
                                 "%7 % light; its text: %8 dark pixels, %9 % light")
                      .arg(window.metaObject()->className())
                      .arg(globalRect(window).x())
                      .arg(globalRect(window).y())
                      .arg(window.width())
                      .arg(window.height())
                      .arg(off * 100, 0, 'f', 1)
                      .arg(whole.light * 100, 0, 'f', 1)
                      .arg(ink.dark)
                      .arg(ink.light * 100, 0, 'f', 1);
            return off < 0.05 && whole.light > 0.5 && ink.dark >= 20 && ink.light > 0.3;
        },
        Patience);
    if (drawn) {
        return {};
    }
    const auto file =
        QStringLiteral(GK_TEST_OUTPUT_DIR "/%1-screen.png")
            .arg(QString::fromLatin1(window.metaObject()->className()).replace(u"::"_qs, u"-"_qs));
    onScreen(globalRect(window)).save(file);
    return why + QStringLiteral(" (the screen saved as ") + file + QLatin1Char(')');
}

/// Runs `step` inside the modal loop of the next modal window of type T, once it is up; closes every
/// modal window when none comes, so that the test goes on to report it.
template <typename T> void whenModal(QStringList& faults, std::function<void(T&)> step) {
    QTimer::singleShot(0, [&faults, step = std::move(step)] {
        T* modal = nullptr;
        if (QTest::qWaitFor(
                [&modal] { return (modal = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr; },
                Patience)) {
            step(*modal);
            return;
        }
        faults << QStringLiteral("no %1 opened").arg(T::staticMetaObject.className());
        while (auto* other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
}

class OnScreenDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
                 "reads the screen of an X server: run it through with-x-server.sh");
    }

    // The preview covers the print settings; its question and the file dialog after it are drawn.
    void thePreviewsPrinterButtonWithoutPrinterShowsItsWindowsDrawn() {
        apptest::SampleSteel steel(apptest::X5CrNi18_10);
        platform::qt::QtMessageBoxes messages;
        shell::QtFileDialogs files;
        apptest::FakeErrorWindow errors;
        shell::contract::DialogContext context;
        context.services.messageBoxes = &messages;
        context.services.fileDialogs = &files;
        context.services.errorWindow = &errors;
        context.application = steel.application();
        context.material = steel.material();
        frmPrintSettings settings(context, steel.programFolder());
        settings.printServices.printerInstalled = [] {
            return false;
        };
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QTRY_VERIFY2_WITH_TIMEOUT(framedByManager(settings), "no window manager framed the window", Patience);

        QStringList faults;
        QStringList seen;
        whenModal<frmPrintPreview>(faults, [&](frmPrintPreview& preview) {
            if (!QTest::qWaitForWindowExposed(&preview, Patience)) {
                faults << QStringLiteral("the preview was never shown");
                preview.reject();
                return;
            }
            whenModal<QMessageBox>(faults, [&](QMessageBox& question) {
                seen << question.text();
                const auto* text = question.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                const QString fault = text != nullptr ? notDrawn(question, *text) : QStringLiteral("no text");
                faults << (fault.isEmpty() ? QString() : QStringLiteral("the question: ") + fault);
                whenModal<QFileDialog>(faults, [&](QFileDialog& dialog) {
                    seen << dialog.windowTitle();
                    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
                    const QString why =
                        label != nullptr ? notDrawn(dialog, *label) : QStringLiteral("no label");
                    faults << (why.isEmpty() ? QString() : QStringLiteral("the file dialog: ") + why);
                    dialog.reject();
                });
                question.button(QMessageBox::Yes)->click();
            });
            // The printer button is the last tool of the preview.
            preview.findChild<QToolBar*>()->actions().last()->trigger();
            preview.reject();
        });
        settings.cmdPrint_Click(0);

        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen[0].startsWith(QStringLiteral("Es ist kein Drucker eingerichtet.")),
                 qPrintable(seen[0]));
        QCOMPARE(seen[1], QStringLiteral("Datenblatt als PDF-Datei speichern"));
        QVERIFY(errors.shown.empty());
    }

    // Whatever their designed size, the main window and the print preview open within the screen's
    // available area, frame included: the status bar, the page's foot and the end of the scroll bar
    // stay on screen. Run on the screens of the other tests and on smaller and scaled ones.
    void theMainWindowAndThePreviewOpenWithinTheScreen() {
        {
            const shelltest::ProgramFolder folder;
            shelltest::Services fakes;
            const auto window = shell::StartUp::run(folder.program(), fakes.services(), {}, false);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            // The window manager frames the window after it is exposed; the window is then moved in.
            const bool within = QTest::qWaitFor([&] { return beyondTheScreen(*window).isEmpty(); }, Patience);
            const QString beyond = within ? QString() : beyondTheScreen(*window);
            QVERIFY2(beyond.isEmpty(), qPrintable(beyond));
            // Moved afterwards, as the user drags it, it stays where it is put, even partly beyond.
            const QPoint put(-40, -30);
            window->move(put);
            const double ratio = window->screen()->devicePixelRatio();
            const auto atPut = [&] {
                const QPoint off = frameOnScreen(*window).topLeft() - put * ratio;
                return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
            };
            QTRY_VERIFY_WITH_TIMEOUT(atPut(), Patience);
            QTest::qWait(500);
            QVERIFY2(atPut(), "the window was moved back after the user put it");
        }
        apptest::SampleSteel steel(apptest::X5CrNi18_10);
        apptest::FakeMessageBoxes messages;
        apptest::FakeFileDialogs files;
        apptest::FakeErrorWindow errors;
        shell::contract::DialogContext context;
        context.services.messageBoxes = &messages;
        context.services.fileDialogs = &files;
        context.services.errorWindow = &errors;
        context.application = steel.application();
        context.material = steel.material();
        frmPrintSettings settings(context, steel.programFolder());
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QStringList faults;
        whenModal<frmPrintPreview>(faults, [&](frmPrintPreview& preview) {
            if (!QTest::qWaitForWindowExposed(&preview, Patience)) {
                faults << QStringLiteral("the preview was never shown");
            } else {
                if (!QTest::qWaitFor([&] { return beyondTheScreen(preview).isEmpty(); }, Patience)) {
                    faults << beyondTheScreen(preview);
                }
            }
            preview.reject();
        });
        settings.cmdPrint_Click(0);
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The result combination window lies wholly under a larger window; the about box is drawn over both.
    void theAboutBoxOverTheCoveredCombinationWindowIsDrawn() {
        property::frmErgebniskombination combination;
        combination.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combination));
        QWidget main;
        main.setWindowTitle(QStringLiteral("Graukant 2007"));
        main.setGeometry(combination.frameGeometry().adjusted(-200, -100, 200, 100));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTRY_VERIFY_WITH_TIMEOUT(globalRect(main).contains(combination.frameGeometry()), Patience);

        platform::qt::QtMessageBoxes messages;
        QStringList faults;
        whenModal<shell::dialogs::dlgInfo>(faults, [&faults](shell::dialogs::dlgInfo& about) {
            const auto* text = about.findChild<QLabel*>(QStringLiteral("lblVersion"));
            faults << (text != nullptr ? notDrawn(about, *text) : QStringLiteral("no version"));
            about.accept();
        });
        shell::dialogs::dlgInfo about(&main, nullptr, messages, {5, 1, 0});
        about.exec();
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

} // namespace

QTEST_MAIN(OnScreenDialogsTest)
#include "OnScreenDialogsTest.moc"
