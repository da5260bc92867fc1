/*
 * due() answers true at once, then at most once per interval, recording each time.
 */
#include "common/ProgressPace.h"

namespace orvik::common {

bool ProgressPace::due(Clock::time_point now) {
    if (m_lastShown && now - *m_lastShown < m_interval) {
        return false;
    }
    m_lastShown = now;
    return true;
}

} // namespace orvik::common
