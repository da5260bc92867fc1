#pragma once

#include <QObject>
#include <functional>

class QEvent;
class QWidget;

namespace display {

/// While a long task handles events from inside its work (a search inside its statements, a
/// combination between its rows), the user's input reaches the task's progress window only: no
/// other search, page or window can start meanwhile and use what the task holds (a statement keeps
/// its connection busy until it ends). Clicks, keys, the wheel and drops meant for anything else are
/// dropped, the closing of another window is refused, and Esc, wherever the focus is, stops the
/// task. Lives on the stack of the task for as long as it handles events, as an event filter of the
/// application; throws nothing.
class InputOnlyToProgress : public QObject {
public:
    /// `progress` names the task's window (nullptr while it has none); `stop` stops the task.
    InputOnlyToProgress(std::function<QWidget*()> progress, std::function<void()> stop);
    ~InputOnlyToProgress() override;
    InputOnlyToProgress(const InputOnlyToProgress&) = delete;
    InputOnlyToProgress& operator=(const InputOnlyToProgress&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether `watched` is the progress window, one of its widgets or its window on the screen.
    [[nodiscard]] bool inProgress(const QObject* watched) const;

    std::function<QWidget*()> m_progress;
    std::function<void()> m_stop;
};

} // namespace display
