/*
 * Drives a NumEntry field through Qt Test with simulated key clicks, clipboard pastes and focus
 * changes, then checks its text, value, signals and colours against the settings it was given.
 * SeparatorScope sets GK_DECIMAL_SEPARATOR for one test and puts the earlier value back when the
 * test ends. Each test creates the scope before Fields, whose constructor builds, shows and
 * activates a window holding a configured field and a second field that can take the focus. The
 * data-driven tests pair a _data slot, which adds one row per case, with a slot that fetches the
 * row's columns and runs that case.
 */
#include "NumEntry.h"

#include "KeyCodes.h"
#include "common/Helper.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using controls::NumEntry;

namespace {

/// Fixes the user's decimal separator for one test, as the locale would.
class SeparatorScope {
public:
    // Saves the variable's current value before overwriting it, so the destructor can put it back
    // once the test ends.
    explicit SeparatorScope(const QString& separator) : m_old(qgetenv("GK_DECIMAL_SEPARATOR")) {
        qputenv("GK_DECIMAL_SEPARATOR", separator.toUtf8());
    }
    ~SeparatorScope() { qputenv("GK_DECIMAL_SEPARATOR", m_old); }
    // Copying is deleted so that only one object restores the saved value.
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    QByteArray m_old;
};

/// A shown window with a number field (3 digits before and 2 after the separator, at most 500) and
/// a second field to move the focus to.
struct Fields {
    // The layout is parented to the window, so both fields become children of it. The window is
    // shown and made active so that setFocus and the simulated keys reach the entry.
    Fields() {
        auto* layout = new QVBoxLayout(&window);
        entry = new NumEntry(&window);
        entry->setObjectName("txtItem");
        entry->setFrontNumbers(3);
        entry->setBackNumbers(2);
        // A maximum of 500 is what turns typed "600" into "60" and "5000" into "500" in the tables
        // below.
        entry->setMax(500);
        // The second field keeps its default settings; it exists only to take the focus away from
        // the entry.
        other = new NumEntry(&window);
        layout->addWidget(entry);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        entry->setFocus();
    }
    QWidget window;
    NumEntry* entry = nullptr; // owned by window
    NumEntry* other = nullptr; // owned by window
};

} // namespace

class NumEntryTest : public QObject {
    Q_OBJECT

private slots:
    // Each case is added once for "," and once for ".", with the tag prefix keeping the row names
    // unique. `other` is always the separator that is not configured, so that rows can type the
    // other kind.
    void typingKeepsToTheSettings_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
            const QString other = sep == "," ? "." : ",";
            const QByteArray tag = sep == "," ? "comma: " : "point: ";
            QTest::newRow(tag + "decimal") << sep << false << "12" + sep + "5"
                                           << "12" + sep + "5";
            // Each refused key is dropped on its own, so the digits around the letters still
            // arrive.
            QTest::newRow(tag + "letters refused") << sep << false << "1a2b"
                                                   << "12";
            // Once the second separator is refused the field is held, so the following "3" is
            // refused as well and only "1" + sep + "2" remains.
            QTest::newRow(tag + "one separator only") << sep << false << "1" + sep + "2" + sep + "3"
                                                      << "1" + sep + "2";
            // The other separator's key is accepted but shown as the configured one.
            QTest::newRow(tag + "the other separator is a decimal separator too")
                << sep << false << "12" + other + "5"
                << "12" + sep + "5";
            QTest::newRow(tag + "no second separator of the other kind")
                << sep << false << "0" + sep + "5" + other + "5"
                << "0" + sep + "5";
            // With 3 front digits, the fourth digit "4" is refused.
            QTest::newRow(tag + "three digits before the separator") << sep << false << "1234"
                                                                     << "123";
            QTest::newRow(tag + "two digits after it") << sep << false << "1" + sep + "234"
                                                       << "1" + sep + "23";
            QTest::newRow(tag + "no minus when negatives are refused") << sep << false << "-5"
                                                                       << "5";
            QTest::newRow(tag + "minus when allowed") << sep << true << "-5" + sep + "5"
                                                      << "-5" + sep + "5";
            QTest::newRow(tag + "minus only in front") << sep << true << "5-"
                                                       << "5";
            // "6" and "60" stay within 500, but "600" would exceed it, so the last "0" is refused.
            QTest::newRow(tag + "nothing above the maximum") << sep << false << "600"
                                                             << "60";
            QTest::newRow(tag + "the maximum itself") << sep << false << "500"
                                                      << "500";
            // A separator may come first; no leading zero is added.
            QTest::newRow(tag + "leading separator") << sep << false << sep + "5" << sep + "5";
        }
    }
    // Negatives are set after Fields is built, overriding the field's default for this row only.
    void typingKeepsToTheSettings() {
        QFETCH(QString, separator);
        QFETCH(bool, negative);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SeparatorScope scope(separator);
        Fields f;
        // Confirms that the environment variable set by the scope reached the field before
        // anything is typed.
        QCOMPARE(f.entry->decimalSeparator(), separator);
        f.entry->setAllowNegative(negative);
        QTest::keyClicks(f.entry, typed);
        QCOMPARE(f.entry->text(), shown);
    }

    // Each test types "7" first, so a paste that is taken lands after it, giving "7" + "4,25" =
    // "74,25". A paste that is refused leaves only "7". Refusal covers the whole pasted text, not
    // just its bad characters.
    void pastingBadTextIsRefused_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma: good") << ","
                                     << "4,25"
                                     << "74,25";
        QTest::newRow("comma: point read as the separator") << ","
                                                            << "4.25"
                                                            << "74,25";
        QTest::newRow("comma: letters refused") << ","
                                                << "12a"
                                                << "7";
        QTest::newRow("comma: digit grouping refused") << ","
                                                       << "1.000"
                                                       << "7";
        QTest::newRow("point: good") << "."
                                     << "4.25"
                                     << "74.25";
        QTest::newRow("point: comma read as the separator") << "."
                                                            << "4,25"
                                                            << "74.25";
        // "4,2.5" would hold both separator kinds, so the paste is refused.
        QTest::newRow("point: two separators refused") << "."
                                                       << "4,2.5"
                                                       << "7";
        // "4.255" has three decimals while the field allows two.
        QTest::newRow("point: too many decimals refused") << "."
                                                          << "4.255"
                                                          << "7";
    }
    void pastingBadTextIsRefused() {
        QFETCH(QString, separator);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        SeparatorScope scope(separator);
        Fields f;
        QTest::keyClicks(f.entry, "7");
        // The clipboard is shared across the application, so it is set immediately before the
        // paste.
        QApplication::clipboard()->setText(pasted);
        // The spy starts after "7" is typed, so only the paste can produce a refusal.
        QSignalSpy refusals(f.entry, &NumEntry::Refused);
        f.entry->paste();
        QCOMPARE(f.entry->text(), shown);
        // A refused paste gives the same sign as a refused key.
        QCOMPARE(refusals.count(), shown == "7" ? 1 : 0);
    }

    // What the user typed and what the field shows, and how many keys it refused: each refused key
    // beeps and flashes the field. A refused decimal separator holds the field, red, until the user
    // edits it: "0.5.5" keeps "0.5" rather than turn into 0.55, "1,5" in a whole-number field keeps
    // "1" rather than turn into 15.
    void refusedKeysShowASign_data() {
        // `back` sets the number of decimals, `refused` is the expected count of Refused signals,
        // and `held` says whether the field should still be flashing after the flash time has
        // passed.
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("back");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refused");
        QTest::addColumn<bool>("held");
        QTest::newRow("point: comma as decimal separator") << "." << 2 << "0,5"
                                                           << "0.5" << 0 << false;
        QTest::newRow("comma: point as decimal separator") << "," << 2 << "0.5"
                                                           << "0,5" << 0 << false;
        QTest::newRow("point: second separator") << "." << 2 << "0.5.5"
                                                 << "0.5" << 2 << true;
        // The second "." is refused and holds the field, so "2" and "5" are refused too, which
        // gives 3 refusals.
        QTest::newRow("point: second separator, more digits") << "." << 2 << "1.5.25"
                                                              << "1.5" << 3 << true;
        QTest::newRow("comma: second separator of the other kind") << "," << 2 << "0,5.5"
                                                                   << "0,5" << 2 << true;
        QTest::newRow("point: letter") << "." << 2 << "1x"
                                       << "1" << 1 << false;
        QTest::newRow("point: letter between digits") << "." << 2 << "1x2"
                                                      << "12" << 1 << false;
        // With 0 decimals the "," is refused and holds the field, so "5" is refused as well: 2
        // refusals.
        QTest::newRow("point: separator in a whole-number field") << "." << 0 << "1,5"
                                                                  << "1" << 2 << true;
        // "500" is accepted and the fourth key "0" would pass the maximum, giving 1 refusal. The
        // field is not held because no separator was refused.
        QTest::newRow("point: above the maximum") << "." << 2 << "5000"
                                                  << "500" << 1 << false;
    }
    void refusedKeysShowASign() {
        QFETCH(QString, separator);
        QFETCH(int, back);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, refused);
        QFETCH(bool, held);
        SeparatorScope scope(separator);
        Fields f;
        // The decimals for this row override the 2 set by Fields.
        f.entry->setBackNumbers(back);
        // A distinct back colour is set before typing, so the flash colour and the colour it
        // returns to can be told apart.
        f.entry->setBackColor(QColor(255, 255, 192));
        QSignalSpy refusals(f.entry, &NumEntry::Refused);
        QTest::keyClicks(f.entry, typed);
        QCOMPARE(f.entry->text(), shown);
        QCOMPARE(refusals.count(), refused);
        QCOMPARE(f.entry->flashing(), refused > 0);
        // While the field flashes, the Base colour differs from the back colour. With no refusal
        // it never changes.
        const QColor painted = f.entry->palette().color(QPalette::Base);
        QCOMPARE(painted == QColor(255, 255, 192), refused == 0);
        if (held) {
            // Still held once a flash would have ended; the next edit key lets go and acts.
            QTest::qWait(400);
            QVERIFY(f.entry->flashing());
            // Backspace takes the last character off the shown text and releases the hold; for
            // "0.5" this gives "0.", and the "7" typed next is then accepted, giving "0.7".
            QTest::keyClick(f.entry, Qt::Key_Backspace);
            QCOMPARE(f.entry->text(), shown.chopped(1));
            QTest::keyClicks(f.entry, "7");
            QCOMPARE(f.entry->text(), shown.chopped(1) + "7");
        }
        // The flash ends in the owner's colour.
        QTRY_VERIFY(!f.entry->flashing());
        QCOMPARE(f.entry->palette().color(QPalette::Base), QColor(255, 255, 192));
        // The owner's colour has to be restored both in the palette and in the value BackColor
        // reports.
        QCOMPARE(f.entry->BackColor(), QColor(255, 255, 192));
    }

    // A field held by a refused separator lets go when it is left; the next time it takes keys.
    void aHeldFieldLetsGoWhenLeft() {
        SeparatorScope scope(".");
        Fields f;
        // The second "." is refused, so the field shows "0.5" and is held.
        QTest::keyClicks(f.entry, "0.5.");
        QVERIFY(f.entry->flashing());
        // Moving the focus to the other field should release the hold.
        f.other->setFocus();
        QTRY_VERIFY(f.other->hasFocus());
        QTRY_VERIFY(!f.entry->flashing());
        f.entry->setFocus();
        QTRY_VERIFY(f.entry->hasFocus());
        // This "5" is accepted, so the earlier refusal came from the hold and not from the text
        // "0.5".
        QTest::keyClicks(f.entry, "5");
        QCOMPARE(f.entry->text(), QStringLiteral("0.55"));
    }

    // setValue rounds to the field's 2 decimals, so 1.234 is shown as "1,23". Whole numbers show
    // no separator.
    void valueRoundTrip_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma: two decimals") << "," << 12.25 << "12,25";
        QTest::newRow("comma: whole number") << "," << 300.0 << "300";
        QTest::newRow("comma: below one") << "," << 0.5 << "0,5";
        QTest::newRow("comma: rounded to the decimals") << "," << 1.234 << "1,23";
        QTest::newRow("point: two decimals") << "." << 12.25 << "12.25";
        QTest::newRow("point: negative") << "." << -4.5 << "-4.5";
    }
    void valueRoundTrip() {
        QFETCH(QString, separator);
        QFETCH(double, value);
        QFETCH(QString, shown);
        SeparatorScope scope(separator);
        Fields f;
        // Negatives are allowed for every row so that the -4.5 row can be shown.
        f.entry->setAllowNegative(true);
        f.entry->setValue(value);
        QCOMPARE(f.entry->text(), shown);
        QVERIFY(f.entry->value().has_value());
        // The value read back must match the shown text as parsed by Helper::Str2Dbl and by Qt
        // after swapping the separator for "."; for the 1.234 row it is therefore 1.23.
        QCOMPARE(*f.entry->value(), orvik::common::Helper::Str2Dbl(shown.toStdString()));
        QCOMPARE(*f.entry->value(), QString(shown).replace(separator, ".").toDouble());
    }

    // setEntryText takes text that fits the settings whole, and otherwise empties the field rather
    // than trimming the text.
    void writingTextTheSettingsRefuseEmptiesTheField() {
        SeparatorScope scope(",");
        Fields f;
        f.entry->setEntryText("12,5");
        QCOMPARE(f.entry->text(), QString("12,5"));
        f.entry->setEntryText("12.5");
        QCOMPARE(f.entry->text(), QString("12,5")); // either separator reads as the decimal one
        // "1.2,5" would hold two separators, so the field is emptied.
        f.entry->setEntryText("1.2,5");
        QCOMPARE(f.entry->text(), QString());
        f.entry->setEntryText("77");
        // An empty text leaves the field without a value, so value() returns an empty optional.
        f.entry->setEntryText("");
        QCOMPARE(f.entry->text(), QString());
        QVERIFY(!f.entry->value().has_value());
    }

    // When the owner handles Tab, Tab and Return are both reported through KeyDown and the focus
    // stays in the field.
    void tabAndEnterGoToTheOwnerOfAnEditorOverCells() {
        Fields f;
        f.entry->setOwnerHandlesTab(true);
        QSignalSpy keys(f.entry, &NumEntry::KeyDown);
        QTest::keyClick(f.entry, Qt::Key_Tab);
        QTest::keyClick(f.entry, Qt::Key_Return);
        QCOMPARE(keys.count(), 2);
        // The first signal argument is the key code, compared with controls::KeyCode.
        QCOMPARE(keys.at(0).at(0).toInt(), controls::KeyCode::Tab);
        QCOMPARE(keys.at(1).at(0).toInt(), controls::KeyCode::Return);
        QVERIFY(f.entry->hasFocus());
    }

    // Without setOwnerHandlesTab, Tab follows the normal focus chain and moves to the second
    // field.
    void tabMovesOnInAFieldOfADialog() {
        Fields f;
        // Waits until the shown window is active and the entry really holds the focus.
        QTRY_VERIFY(f.entry->hasFocus());
        QTest::keyClick(f.entry, Qt::Key_Tab);
        QTRY_VERIFY(f.other->hasFocus());
    }

    // Validate hands out a bool by reference. Setting it to true cancels leaving the field, so the
    // entry keeps the focus and LostFocus is not emitted.
    void validateCanKeepTheFocus() {
        SeparatorScope scope(",");
        Fields f;
        f.entry->setFormatEnabled(true);
        QTRY_VERIFY(f.entry->hasFocus());
        bool refuse = true;
        int lost = 0;
        // The lambda captures `refuse` by reference, so changing it later changes the next answer.
        // The entry is the context object, so the connection ends with the entry.
        connect(f.entry, &NumEntry::Validate, f.entry, [&refuse](bool& cancel) { cancel = refuse; });
        connect(f.entry, &NumEntry::LostFocus, f.entry, [&lost] { ++lost; });
        // With formatting enabled, "007,5" is tidied to "7,5" when the field is left (checked at
        // the end).
        QTest::keyClicks(f.entry, "007,5");
        f.other->setFocus();
        QTRY_VERIFY(f.entry->hasFocus());
        QCOMPARE(lost, 0);
        refuse = false;
        f.other->setFocus();
        QTRY_VERIFY(f.other->hasFocus());
        QCOMPARE(lost, 1);
        QCOMPARE(f.entry->text(), QString("7,5")); // tidied as it was left
    }

    // setProperty returns true only for a declared property, so each QVERIFY proves the design
    // name, spelling included, is registered.
    void settingsByTheirDesignNames() {
        SeparatorScope scope(",");
        Fields f;
        QVERIFY(f.other->setProperty("frontnumbers", 9));
        QVERIFY(f.other->setProperty("backnumbers", 9));
        QVERIFY(f.other->setProperty("max", 999999999.0));
        // The value 1 has to give right alignment, as checked below.
        QVERIFY(f.other->setProperty("alignment", 1));
        QVERIFY(f.other->setProperty("formatenabled", true));
        QVERIFY(f.other->setProperty("allownegativ", true));
        QCOMPARE(f.other->backNumbers(), 9);
        QVERIFY(f.other->alignment() & Qt::AlignRight);
        f.other->setFocus();
        // 9 front and 9 back digits with a maximum of 999999999 let this longest number in whole,
        // minus included.
        QTest::keyClicks(f.other, "-123456789,123456789");
        QCOMPARE(f.other->text(), QString("-123456789,123456789"));
    }

    // With the whole "123" selected, typing "4" replaces the selection, giving "4", and emits
    // Change exactly once.
    void selectionAndColour() {
        Fields f;
        f.entry->setEntryText("123");
        f.entry->setSelStart(0);
        f.entry->setSelLength(3);
        QCOMPARE(f.entry->SelStart(), 0);
        QCOMPARE(f.entry->SelLength(), 3);
        f.entry->setBackColor(QColor(255, 255, 192));
        QCOMPARE(f.entry->BackColor(), QColor(255, 255, 192));
        QSignalSpy changed(f.entry, &NumEntry::Change);
        QTest::keyClicks(f.entry, "4");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.entry->text(), QString("4"));
    }
};

QTEST_MAIN(NumEntryTest)
#include "NumEntryTest.moc"
