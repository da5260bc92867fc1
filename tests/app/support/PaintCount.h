#pragma once

// How often the widgets of a window paint while a step runs: a window that settles in one pass
// paints each widget once, and a widget the step leaves as it was not at all.

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace apptest {

/// Counts the paint events of every widget from its making to its end.
class PaintCount : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    /// How often the widget painted.
    [[nodiscard]] int of(const QWidget* widget) const { return m_paints.value(widget); }
    /// The widgets under `window` that painted more than once, each as "name: count".
    [[nodiscard]] QString repeated(const QWidget& window) const {
        QStringList out;
        for (auto it = m_paints.cbegin(); it != m_paints.cend(); ++it) {
            const auto* widget = static_cast<const QWidget*>(it.key());
            if (it.value() > 1 && (widget == &window || window.isAncestorOf(widget))) {
                out << QStringLiteral("%1: %2").arg(pathOf(*widget)).arg(it.value());
            }
        }
        out.sort();
        return out.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++m_paints[watched];
        }
        return false;
    }

private:
    static QString pathOf(const QWidget& widget) {
        QStringList names;
        for (const QObject* o = &widget; o != nullptr; o = o->parent()) {
            names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                    : o->objectName());
        }
        return names.join(QLatin1Char('/'));
    }

    QHash<const QObject*, int> m_paints;
};

} // namespace apptest
