#include "TypeSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace controls {

void TypeSearch::attach(QComboBox& combo, int first) {
    new TypeSearch(combo, first);
}

TypeSearch::TypeSearch(QComboBox& combo, int first) : QObject(&combo), m_combo(combo), m_first(first) {
    combo.installEventFilter(this);
}

bool TypeSearch::search(const QString& typed) {
    for (int i = std::max(0, m_first); i < m_combo.count(); ++i) {
        if (m_combo.itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
            if (i != m_combo.currentIndex()) {
                // Shown, not yet chosen: the owner hears of it at choose().
                const QSignalBlocker quiet(m_combo);
                m_combo.setCurrentIndex(i);
                m_pending = true;
            }
            return true;
        }
    }
    return false;
}

void TypeSearch::choose() {
    if (m_pending) {
        m_pending = false;
        const int index = m_combo.currentIndex();
        emit m_combo.currentIndexChanged(index);
        emit m_combo.currentTextChanged(m_combo.currentText());
        emit m_combo.activated(index);
    }
}

bool TypeSearch::eventFilter(QObject* watched, QEvent* event) {
    // Asked of key presses and leaving only: the list's view is made on first asking, and making it
    // sends the list events of its own.
    const bool watchedKind = event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut;
    if (watched != &m_combo || !watchedKind || m_combo.isEditable() || m_combo.view()->isVisible()) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_typed.clear();
            choose();
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        m_typed.clear();
        choose();
        return false; // the owner moves on as for any list
    default:
        break;
    }
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return QObject::eventFilter(watched, event);
    }
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval()) {
        m_typed.clear();
    }
    m_lastKey.start();
    // A letter no entry continues is refused, and so is what follows it until the typing pauses:
    // the entry shown always begins with everything typed.
    m_typed += text;
    if (!search(m_typed)) {
        QApplication::beep();
    }
    return true;
}

} // namespace controls
