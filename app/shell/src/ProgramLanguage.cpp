/*
 * Before the window or its application object exists, number returns the start language and texts
 * returns null.
 */
#include "ProgramLanguage.h"

#include "frmMain.h"
#include "objects/Application.h"

namespace shell {

std::int32_t ProgramLanguage::number() const {
    return m_window && m_window->Application() ? m_window->Application()->Language().value() : m_atStart;
}

orvik::common::cls_Language* ProgramLanguage::texts() const {
    return m_window ? m_window->languageClass() : nullptr;
}

} // namespace shell
