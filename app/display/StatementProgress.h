#pragma once

#include "common/ProgressPace.h"
#include "platform/db/Dao.h"

#include <QProgressDialog>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace display {

/// The progress window of a search whose time is spent inside statements of one database: it comes
/// up once the search has run 300 ms (a search over in a blink paints none, and events wait until
/// ProgressPace::Blink has passed), is repainted at most once a frame, and its button stops the statement
/// that runs through the database's watch (the statement then fails with 3059). Owned by the function that
/// runs the search, on the stack.
class StatementProgress {
public:
    /// No event is processed before `quietStart` has passed: a search over by then repaints nothing
    /// on its way, not even its controls switched off.
    StatementProgress(QWidget* parent, const QString& label, const QString& cancel,
                      std::shared_ptr<platform::db::Database> database,
                      std::chrono::milliseconds quietStart = orvik::common::ProgressPace::Blink);
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    /// The window, made at the first call: a search over before it processes events makes none.
    [[nodiscard]] QProgressDialog& window();
    /// Whether its button was pressed: the search's outcome is then no result.
    [[nodiscard]] bool stopped() const { return m_window != nullptr && m_window->wasCanceled(); }
    /// Stops watching the database: the work after the search is not stopped half done.
    void release() { m_watch.reset(); }
    /// Runs `prepare` once, before the search first processes events (when its quiet start is
    /// over): what must not be touched meanwhile is switched off then, and a quick search paints
    /// no switching.
    void whenEventsStart(std::function<void()> prepare) { m_beforeEvents = std::move(prepare); }

private:
    QWidget* m_parent;
    QString m_label;
    QString m_cancel;
    orvik::common::ProgressPace::Clock::time_point m_started;
    std::unique_ptr<QProgressDialog> m_window;
    orvik::common::ProgressPace m_pace;
    std::function<void()> m_beforeEvents;
    std::optional<platform::db::ProgressWatch> m_watch; // after m_window: goes first
};

} // namespace display
