#include "StatementProgress.h"

#include <QApplication>
#include <utility>

namespace display {

StatementProgress::StatementProgress(QWidget* parent, const QString& label, const QString& cancel,
                                     std::shared_ptr<platform::db::Database> database,
                                     std::chrono::milliseconds quietStart)
    : m_window(std::make_unique<QProgressDialog>(label, cancel, 0, 0, parent)),
      m_pace(orvik::common::ProgressPace::Frame, orvik::common::ProgressPace::Clock::now() + quietStart) {
    m_window->setWindowModality(Qt::WindowModal);
    m_window->setMinimumDuration(300);
    m_watch.emplace(std::move(database), [this] {
        if (m_pace.due(orvik::common::ProgressPace::Clock::now())) {
            if (m_beforeEvents) {
                std::exchange(m_beforeEvents, nullptr)();
            }
            QApplication::processEvents();
        }
        return !m_window->wasCanceled();
    });
}

} // namespace display
