/*
 * A line edit for numbers whose NumEntryValidator decides what text may stand, reading "." and ","
 * alike as the field's separator. When Qt rejects input, refuse() beeps and flashes the base
 * colour. A rejected separator keeps the field held, so printable keys are refused until another
 * key, setEntryText or a real focus change lets go. Every setter that changes the validator goes
 * through changeSettings, which checks the current text again. On leaving, the owner may cancel
 * through Validate; otherwise the text is tidied when formatting is on, and LostFocus follows.
 */
#include "NumEntry.h"

#include "KeyCodes.h"
#include "platform/UserLocale.h"
#include "platform/VbConvert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>

namespace controls {

// The validator is a child of the field, so the field owns it. The base colour is read before any
// flash can repaint the palette. textEdited fires only for the user's edits, so setText in this
// class never raises Change.
NumEntry::NumEntry(QWidget* parent) : QLineEdit(parent) {
    m_validator = new NumEntryValidator(this);
    NumEntryValidator::Settings settings;
    settings.decimalSeparator = QString::fromStdString(platform::UserLocale::currentDecimalSeparator());
    m_validator->setSettings(settings);
    setValidator(m_validator);
    m_backColour = palette().color(QPalette::Base);
    connect(this, &QLineEdit::textEdited, this, &NumEntry::Change);
    connect(this, &QLineEdit::inputRejected, this, &NumEntry::refuse);
}

namespace {
// Long enough to be seen, short enough not to hold up the next key.
constexpr int FlashMilliseconds = 250;
const QColor RefusedColour(255, 160, 160);
} // namespace

// Beep and Refused come with every refusal, but the flash starts only once. The timer ends it
// unless the field is held; then release() ends it. m_refusedKey lets keyPressEvent learn, after
// Qt has handled the key, that this key was refused.
void NumEntry::refuse() {
    QApplication::beep();
    m_refusedKey = true;
    emit Refused();
    if (m_flashing) {
        return;
    }
    m_flashing = true;
    paintBase(RefusedColour);
    // Giving `this` as the context drops the timer if the field is destroyed first.
    QTimer::singleShot(FlashMilliseconds, this, [this] {
        if (!m_held) {
            endFlash();
        }
    });
}

// The flash ends in m_backColour, so a colour set during the flash is the one painted.
void NumEntry::endFlash() {
    m_flashing = false;
    paintBase(m_backColour);
}

// A flash that is not held is ended by the timer in refuse(), not here.
void NumEntry::release() {
    if (m_held) {
        m_held = false;
        endFlash();
    }
}

void NumEntry::paintBase(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

// A negative count is clamped to 0. With back at 0, the validator refuses any separator.
void NumEntry::setFrontNumbers(int digits) {
    changeSettings([digits](auto& s) { s.front = std::max(0, digits); });
}

void NumEntry::setBackNumbers(int digits) {
    changeSettings([digits](auto& s) { s.back = std::max(0, digits); });
}

void NumEntry::setMax(double max) {
    changeSettings([max](auto& s) { s.max = max; });
}

void NumEntry::setAllowNegative(bool allow) {
    changeSettings([allow](auto& s) { s.allowNegative = allow; });
}

// Any code other than 1 or 2 aligns left. alignmentCode still returns the raw code, so 5 reads
// back as 5.
void NumEntry::setAlignmentCode(int code) {
    m_alignment = code;
    const Qt::Alignment horizontal =
        code == 1 ? Qt::AlignRight : (code == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    setAlignment(horizontal | Qt::AlignVCenter);
}

void NumEntry::setDecimalSeparator(const QString& separator) {
    changeSettings([&separator](auto& s) { s.decimalSeparator = separator; });
}

// validate may rewrite the candidate, turning "0.5" into "0,5" for a "," field, so the candidate
// is shown rather than the text given. An Intermediate text such as "-" is kept; only an Invalid
// one empties the field.
void NumEntry::setEntryText(const QString& text) {
    release();
    QString candidate = text;
    int pos = 0;
    setText(m_validator->validate(candidate, pos) == QValidator::Invalid ? QString() : candidate);
}

// Any exception from parseNumber counts as no value.
std::optional<double> NumEntry::value() const {
    try {
        return platform::parseNumber(text().toStdString(), decimalSeparator().toStdString());
    } catch (...) {
        return std::nullopt;
    }
}

// QString::number always writes "." here, so zeros are stripped only after a point, and "100"
// keeps its zeros. Example with backNumbers 2: 2.5 gives "2.50", then "2.5", then "2,5" for a ","
// field. -0.001 gives "-0.00", then "-0", then "0". setEntryText empties the field if the result
// breaks front or max.
void NumEntry::setValue(double value) {
    QString shown = QString::number(value, 'f', backNumbers());
    if (shown.contains(QLatin1Char('.'))) {
        while (shown.endsWith(QLatin1Char('0'))) {
            shown.chop(1);
        }
        if (shown.endsWith(QLatin1Char('.'))) {
            shown.chop(1);
        }
        shown.replace(QLatin1Char('.'), decimalSeparator());
    }
    if (shown == QLatin1String("-0")) {
        shown = QStringLiteral("0");
    }
    setEntryText(shown);
}

int NumEntry::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void NumEntry::setSelStart(int start) {
    setCursorPosition(start);
}

void NumEntry::setSelLength(int length) {
    setSelection(SelStart(), length);
}

QColor NumEntry::BackColor() const {
    return m_backColour;
}

void NumEntry::setBackColor(const QColor& color) {
    m_backColour = color;
    // A flash in progress ends in the new colour.
    if (!m_flashing) {
        paintBase(color);
    }
}

// Backtab is reported as KeyCode::Tab as well; the owner tells the two apart by the shift state.
bool NumEntry::event(QEvent* event) {
    if (m_ownerHandlesTab && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // The owner moves to the next cell; Qt's own focus chain must not move first.
            emit KeyDown(KeyCode::Tab, shiftStateOf(key->modifiers()));
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

// KeyDown fires for every key before any check, refused keys included. Only printable text is
// refused while the field is held. Backspace, Delete and the cursor keys carry no printable text,
// so they fall through to release().
void NumEntry::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(keyCodeOf(*event), shiftStateOf(event->modifiers()));
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint();
    if (m_held && typed) {
        // The digits after a refused separator would make another number than the one typed.
        refuse();
        return;
    }
    release();
    // This is cleared before Qt handles the key, so any inputRejected raised during that call sets
    // it again.
    m_refusedKey = false;
    // The separator key of the number pad gives the user's separator, whatever the keyboard says.
    const bool keypadSeparator = event->modifiers().testFlag(Qt::KeypadModifier) &&
                                 (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period);
    if (keypadSeparator) {
        // A key code of 0 with the separator as its text makes QLineEdit insert the user's
        // separator, whatever the pad sends.
        QKeyEvent local(QEvent::KeyPress, 0, Qt::NoModifier, decimalSeparator());
        QLineEdit::keyPressEvent(&local);
    } else {
        QLineEdit::keyPressEvent(event);
    }
    const bool separator =
        keypadSeparator || event->text() == QLatin1String(".") || event->text() == QLatin1String(",");
    // A refused separator holds the field, red, until the user edits it otherwise or leaves it.
    m_held = m_refusedKey && separator;
}

void NumEntry::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit GotFocus();
}

void NumEntry::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // These reasons return before release() and Validate, so a held field stays held.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        return; // a context menu or another window: the field is not being left
    }
    release();
    bool cancel = false;
    emit Validate(cancel);
    if (cancel) {
        // A zero timer takes the focus back from the event loop, after the current focus change
        // has finished.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    if (m_formatEnabled) {
        const QString tidy = formatted(text());
        if (tidy != text()) {
            // setText does not raise textEdited, so tidying raises no Change.
            setText(tidy);
        }
    }
    emit LostFocus();
}

// The settings are copied, changed and set whole. Example: with front cut to 2, the text "12345"
// is no longer acceptable and setEntryText empties it. A lone "-" is only Intermediate, so it is
// passed to setEntryText and kept.
void NumEntry::changeSettings(const std::function<void(NumEntryValidator::Settings&)>& change) {
    NumEntryValidator::Settings settings = m_validator->settings();
    change(settings);
    m_validator->setSettings(settings);
    if (!hasAcceptableInput() && !text().isEmpty()) {
        setEntryText(text());
    }
}

// The fraction is kept as typed, trailing zeros included. Example: "-007,50" has the whole part
// "007", which becomes "7", giving "-7,50". ",5" gets a "0" before the separator. "12," has an
// empty fraction, so its separator is dropped. A result made only of zeros and separators, such as
// "-0,00", loses its minus.
QString NumEntry::formatted(const QString& text) const {
    const QString separator = decimalSeparator();
    if (!value().has_value()) {
        return text == QLatin1String("-") || text == separator ? QString() : text;
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString rest = negative ? text.mid(1) : text;
    const qsizetype at = rest.indexOf(separator);
    QString whole = at < 0 ? rest : rest.left(at);
    const QString fraction = at < 0 ? QString() : rest.mid(at + separator.size());
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    QString result = whole;
    if (!fraction.isEmpty()) {
        result += separator + fraction;
    }
    const bool zero = std::all_of(result.begin(), result.end(),
                                  [&](QChar c) { return c == u'0' || separator.contains(c); });
    return (negative && !zero ? QStringLiteral("-") : QString()) + result;
}

} // namespace controls
