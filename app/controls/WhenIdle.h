#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

namespace controls {

/// Runs its function once when the program next waits for events: after a long search, which handles
/// events from inside its work without waiting, never during it. For what could not be done while
/// the search held the database (a row read for a view), to be done once more afterwards. Owned by
/// what it works for (a model), as a child; throws what the function throws.
class WhenIdle : public QObject {
public:
    WhenIdle(std::function<void()> run, QObject* parent);

    /// Runs the function at the next wait for events; asking again before then changes nothing.
    void request();

private:
    std::function<void()> m_run;
    QMetaObject::Connection m_armed;
};

} // namespace controls
