#pragma once

#include "InputOnlyToProgress.h"
#include "common/ProgressPace.h"
#include "platform/db/Dao.h"

#include <QProgressDialog>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace display {

/// The progress window of a search whose time is spent inside statements of one database. Events are
/// handled from inside the statements, through the database's watch, once the quiet start is over
/// (a search over in a blink repaints nothing on its way) and then at most once a frame: the window
/// comes up 300 ms after the start and is painted and kept moving by those events. Meanwhile the
/// user's input reaches the window only (InputOnlyToProgress): no other search starts on the busy
/// database. Its button, or Esc, stops the statement that runs (it then fails with 3059). Owned by the
/// function that runs the search, on the stack.
class StatementProgress {
public:
    StatementProgress(QWidget* parent, const QString& label, const QString& cancel,
                      std::shared_ptr<platform::db::Database> database,
                      std::chrono::milliseconds quietStart = orvik::common::ProgressPace::Blink);
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    /// The window, made at the first call: a search over before it handles events makes none.
    [[nodiscard]] QProgressDialog& window();
    /// Whether its button or Esc was pressed: the search's outcome is then no result.
    [[nodiscard]] bool stopped() const {
        return m_stopped || (m_window != nullptr && m_window->wasCanceled());
    }
    /// Handles the events that are due (see the class) and tells whether the search may go on: the
    /// watch asks it inside each statement, a search of several statements also between them.
    [[nodiscard]] bool keepGoing();
    /// What a search of several steps shows from the next handled events on: `text`, and the bar at
    /// `step` of `step + 1`.
    void showStep(const QString& text, int step);
    /// Stops watching the database: the work after the search is not stopped half done.
    void release() { m_watch.reset(); }
    /// Runs `prepare` once, before the search first handles events (when its quiet start is over):
    /// what must not be touched meanwhile is switched off then, and a quick search paints no
    /// switching.
    void whenEventsStart(std::function<void()> prepare) { m_beforeEvents = std::move(prepare); }

private:
    void handleEvents(orvik::common::ProgressPace::Clock::time_point now);
    void stop();

    QWidget* m_parent;
    QString m_label;
    QString m_cancel;
    orvik::common::ProgressPace::Clock::time_point m_started;
    std::unique_ptr<QProgressDialog> m_window;
    orvik::common::ProgressPace m_pace;
    std::function<void()> m_beforeEvents;
    bool m_stopped = false;
    std::optional<std::pair<QString, int>> m_step;      // to show at the next handled events
    std::optional<InputOnlyToProgress> m_input;         // after m_window: goes before it
    std::optional<platform::db::ProgressWatch> m_watch; // goes first
};

} // namespace display
