#include "InputOnlyToProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace display {

namespace {

/// Whether the event is the user's doing: what starts something in the window it is meant for.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

/// Whether `watched` is `window`, one of its widgets or its window on the screen, or belongs to one
/// of them (a shortcut, an action).
bool within(const QObject* watched, const QWidget* window) {
    if (window == nullptr) {
        return false;
    }
    while (watched != nullptr && !watched->isWidgetType() && !watched->isWindowType()) {
        watched = watched->parent();
    }
    if (watched == nullptr) {
        return false;
    }
    if (watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        return widget == window || window->isAncestorOf(widget);
    }
    return watched->isWindowType() && static_cast<const QWindow*>(watched) == window->windowHandle();
}

} // namespace

InputOnlyToProgress::InputOnlyToProgress(std::function<QWidget*()> progress, std::function<void()> stop)
    : m_progress(std::move(progress)), m_stop(std::move(stop)) {
    qApp->installEventFilter(this);
}

InputOnlyToProgress::~InputOnlyToProgress() {
    qApp->removeEventFilter(this);
}

bool InputOnlyToProgress::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type())) {
        return false;
    }
    const QWidget* progress = m_progress();
    // A box that the task itself opened meanwhile (an error) is answered as ever.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != progress && within(watched, modal)) {
        return false;
    }
    // Esc stops the task wherever the focus is, taken before any shortcut of a window sees it.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_stop();
        event->accept();
        return true;
    }
    if (within(watched, progress)) {
        return false;
    }
    if (event->type() == QEvent::Close) {
        event->ignore();
    } else if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // taken by the widget: no shortcut of the window fires either
    }
    return true;
}

} // namespace display
