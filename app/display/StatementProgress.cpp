#include "StatementProgress.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace display {

namespace {

using orvik::common::ProgressPace;

/// How long a search runs before its window comes up.
constexpr std::chrono::milliseconds shownAfter{300};

} // namespace

StatementProgress::StatementProgress(QWidget* parent, const QString& label, const QString& cancel,
                                     std::shared_ptr<platform::db::Database> database,
                                     std::chrono::milliseconds quietStart)
    : m_parent(parent), m_label(label), m_cancel(cancel), m_started(ProgressPace::Clock::now()),
      m_pace(ProgressPace::Frame, m_started + quietStart) {
    m_watch.emplace(std::move(database), [this] { return keepGoing(); });
}

QProgressDialog& StatementProgress::window() {
    if (m_window == nullptr) {
        m_window = std::make_unique<QProgressDialog>(m_label, m_cancel, 0, 0, m_parent);
        // Nothing but the window takes input while the search runs (InputOnlyToProgress): the window
        // manager is told so too.
        m_window->setWindowModality(Qt::ApplicationModal);
        // Up after the same time from the search's start, however late the window was made.
        const auto made =
            std::chrono::duration_cast<std::chrono::milliseconds>(ProgressPace::Clock::now() - m_started);
        m_window->setMinimumDuration(
            static_cast<int>(std::max(shownAfter - made, std::chrono::milliseconds(0)).count()));
    }
    return *m_window;
}

bool StatementProgress::keepGoing() {
    const auto now = ProgressPace::Clock::now();
    if (!stopped() && m_pace.due(now)) {
        handleEvents(now);
    }
    return !stopped();
}

void StatementProgress::showStep(const QString& text, int step) {
    m_step.emplace(text, step);
}

void StatementProgress::handleEvents(ProgressPace::Clock::time_point now) {
    if (m_beforeEvents) {
        std::exchange(m_beforeEvents, nullptr)();
    }
    if (!m_input) {
        m_input.emplace([this] { return static_cast<QWidget*>(m_window.get()); }, [this] { stop(); });
    }
    QProgressDialog& progress = window();
    // Shown by the search itself, not left to the dialog's own timer, which needs events in time;
    // then painted by the events below.
    if (now - m_started >= shownAfter) {
        if (!progress.isVisible()) {
            progress.show();
        }
        if (m_step) {
            const auto [text, step] = *std::exchange(m_step, std::nullopt);
            progress.setLabelText(text);
            progress.setMaximum(step + 1);
            progress.setValue(step);
        }
    }
    QApplication::processEvents();
}

void StatementProgress::stop() {
    m_stopped = true;
    if (m_window != nullptr) {
        m_window->cancel();
    }
}

} // namespace display
