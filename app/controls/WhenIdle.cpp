#include "WhenIdle.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <utility>

namespace controls {

WhenIdle::WhenIdle(std::function<void()> run, QObject* parent) : QObject(parent), m_run(std::move(run)) {}

void WhenIdle::request() {
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (m_armed || dispatcher == nullptr) {
        return;
    }
    // The dispatcher says it is about to block only where a loop waits for more events: an event
    // loop with nothing to do, not a search's own handling of events.
    m_armed = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        disconnect(std::exchange(m_armed, {}));
        m_run();
    });
}

} // namespace controls
