// The supplier export dialog: the file handed in, the separator and the header line written through
// the steel's export; the choices kept for the next export; an empty separator or file refused;
// "Abbrechen" writing nothing.

#include "CutCaptions.h"
#include "SampleSteel.h"
#include "WindowFakes.h"
#include "common/cls_Language.h"
#include "dlgSteuerdatei.h"
#include "objects/Application.h"
#include "shell/contract/DialogLanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using shell::dialogs::dlgSteuerdatei;

// Reads the written file back as UTF-8 and splits it at CRLF, dropping empty pieces, so a trailing
// line end adds no empty last line; a file that cannot be opened gives an empty list, which the
// callers' size and emptiness checks then catch.
QStringList linesOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Each slot builds its own sample steel and its own temporary folder, so a file written or a
// choice made in one slot is not seen by another.
class SupplierExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The first dialog lives in its own scope and is destroyed before the file is read back; the
    // second dialog, opened on the same steel, then shows whether the separator and the header
    // choice were kept.
    void writesTheFileAndKeepsTheChoices() {
        apptest::SampleSteel steel;
        QTemporaryDir dir;
        const auto file = dir.filePath(QStringLiteral("firmen.txt"));
        {
            dlgSteuerdatei dialog(nullptr, nullptr, nullptr, steel.material(), file);
            QCOMPARE(dialog.file().text(), file);
            // The defaults on a first opening: a semicolon as separator and no header line.
            QCOMPARE(dialog.splitter().text(), QStringLiteral(";"));
            QVERIFY(!dialog.header().isChecked());
            dialog.splitter().setText(QStringLiteral("||"));
            dialog.header().setChecked(true);
            dialog.cmdOk_Click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // With the header ticked, the first line holds the column names joined by "||" and no
        // supplier name, and the second line is a supplier of the sample steel.
        const auto lines = linesOf(file);
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.front().contains(QStringLiteral("||")));
        QVERIFY(!lines.front().contains(QStringLiteral("Exempelstål")));
        QVERIFY(lines[1].contains(QStringLiteral("Exempelstål")));

        dlgSteuerdatei again(nullptr, nullptr, nullptr, steel.material(), file);
        QCOMPARE(again.splitter().text(), QStringLiteral("||"));
        QVERIFY(again.header().isChecked());
        // The second export unticks the header and writes to the same file. A supplier on the
        // first line therefore shows that the file is replaced; if it were appended to, the old
        // header would still come first.
        again.header().setChecked(false);
        again.cmdOk_Click();
        const auto plain = linesOf(file);
        QVERIFY(!plain.isEmpty());
        QVERIFY2(plain.front().contains(QStringLiteral("Exempelstål")),
                 "without the header the first line is a supplier");
    }

    void anEmptySeparatorOrFileIsRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("separator");
        // Each row empties one required field: no separator with a real file name, or a file name
        // made only of blanks with the default separator.
        QTest::addRow("no separator") << "firmen.txt"
                                      << "";
        QTest::addRow("no file") << "   "
                                 << ";";
    }
    void anEmptySeparatorOrFileIsRefused() {
        QFETCH(QString, file);
        QFETCH(QString, separator);
        apptest::SampleSteel steel;
        QTemporaryDir dir;
        // A name of blanks is handed in as it stands, so the dialog itself must treat it as empty.
        // Any other name goes into the temporary folder, and that folder staying empty shows that
        // nothing was written.
        const auto path = file.trimmed().isEmpty() ? file : dir.filePath(file);
        apptest::FakeMessageBoxes messages;
        dlgSteuerdatei dialog(nullptr, nullptr, &messages, steel.material(), path);
        dialog.splitter().setText(separator);
        dialog.cmdOk_Click();
        // The message boxes handed in record every message, and exactly one refusal must be shown.
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The box owns its text, so a click on the text ticks it as a click on the box does; Ok and
    // Abbrechen stand in Qt's button box, each as wide as its text asks.
    void theHeaderTextTicksItsBoxAndTheButtonsStandSideBySide_data() {
        // The language column holds the raw number given both to the application's language and to
        // the relay. Each row has the header caption and the cancel text expected in that
        // language.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cancel");
        QTest::addRow("German") << 0 << "Erste Zeile enthält Spaltenbezeichnung"
                                << "&Abbrechen";
        QTest::addRow("French") << 1 << "La première ligne contient les noms des colonnes"
                                << "A&nnuler";
        QTest::addRow("English") << 2 << "First line holds the column names"
                                 << "&Cancel";
    }
    void theHeaderTextTicksItsBoxAndTheButtonsStandSideBySide() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, cancel);
        apptest::SampleSteel steel;
        // The relay is bound to the application's language object and set to the same language, so
        // the dialog's captions come in that language.
        shell::contract::DialogLanguage relay;
        relay.setLanguageClass(steel.application()->LanguageObject());
        steel.application()->Language().change(static_cast<std::int32_t>(language));
        relay.setLanguage(language);
        QTemporaryDir dir;
        dlgSteuerdatei dialog(nullptr, &relay, nullptr, steel.material(),
                              dir.filePath(QStringLiteral("f.txt")));
        // The dialog is shown and exposed first, so the widths and the click point below use real
        // laid-out sizes.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto& box = dialog.header();
        QCOMPARE(box.text(), caption);
        QVERIFY(box.width() >= box.sizeHint().width());
        const bool before = box.isChecked();
        // Near the end of the text, well right of the square.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.sizeHint().width() - 6, box.height() / 2));
        QCOMPARE(box.isChecked(), !before);

        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        // The buttons are found by object name and must carry the accept and reject roles in the
        // dialog's button box.
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"));
        auto* abort = dialog.findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"));
        QVERIFY(ok != nullptr && abort != nullptr);
        QCOMPARE(buttons->buttonRole(ok), QDialogButtonBox::AcceptRole);
        QCOMPARE(buttons->buttonRole(abort), QDialogButtonBox::RejectRole);
        QCOMPARE(abort->text(), cancel);
        // The comparison with an empty text is the check that cutCaptions reports no caption of
        // the shown dialog.
        QCOMPARE(apptest::cutCaptions(dialog), QString());
        // Neither button is stretched to several times the other.
        QVERIFY2(ok->width() < 2 * abort->width() && abort->width() < 2 * ok->width(),
                 qPrintable(QStringLiteral("%1 %2").arg(ok->width()).arg(abort->width())));
        // Rejecting through the button must leave no file behind, even though the file name was
        // filled in.
        abort->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("f.txt"))));
    }

    // Pressing Abbrechen straight after opening rejects the dialog, and the file handed in never
    // comes into existence.
    void cancelWritesNothing() {
        apptest::SampleSteel steel;
        QTemporaryDir dir;
        const auto file = dir.filePath(QStringLiteral("firmen.txt"));
        dlgSteuerdatei dialog(nullptr, nullptr, nullptr, steel.material(), file);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(file));
    }
};

} // namespace

QTEST_MAIN(SupplierExportDialogTest)
#include "SupplierExportDialogTest.moc"
