#include "StatementProgress.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace display {

namespace {

/// How long a search runs before its window comes up.
constexpr std::chrono::milliseconds shownAfter{300};

} // namespace

StatementProgress::StatementProgress(QWidget* parent, const QString& label, const QString& cancel,
                                     std::shared_ptr<platform::db::Database> database,
                                     std::chrono::milliseconds quietStart)
    : m_parent(parent), m_label(label), m_cancel(cancel),
      m_started(orvik::common::ProgressPace::Clock::now()),
      m_pace(orvik::common::ProgressPace::Frame, m_started + quietStart) {
    m_watch.emplace(std::move(database), [this] {
        if (m_pace.due(orvik::common::ProgressPace::Clock::now())) {
            if (m_beforeEvents) {
                std::exchange(m_beforeEvents, nullptr)();
            }
            (void)window();
            QApplication::processEvents();
        }
        return !stopped();
    });
}

QProgressDialog& StatementProgress::window() {
    if (m_window == nullptr) {
        m_window = std::make_unique<QProgressDialog>(m_label, m_cancel, 0, 0, m_parent);
        m_window->setWindowModality(Qt::WindowModal);
        // Up after the same time from the search's start, however late the window was made.
        const auto made = std::chrono::duration_cast<std::chrono::milliseconds>(
            orvik::common::ProgressPace::Clock::now() - m_started);
        m_window->setMinimumDuration(
            static_cast<int>(std::max(shownAfter - made, std::chrono::milliseconds(0)).count()));
    }
    return *m_window;
}

} // namespace display
