#include "LanguageSwitch.h"

#include "common/cls_Language.h"
#include "objects/Application.h"

#include <QScopeGuard>

namespace shell {

void LanguageSwitch::change(orvik::objects::Application& application, int language) {
    // A click has toggled the item's own mark; the marks end on the running language, which alone
    // decides whether there is anything to switch.
    auto& running = application.Language();
    const auto marks = qScopeGuard([this, &running] { m_window.markLanguage(running.value()); });
    if (language == running.value()) {
        return;
    }
    m_window.beforeChange();
    running.change(language);
    if (application.LoggedIn()) {
        m_window.reloadLists();
        m_window.reopenSteel();
    }
    m_window.afterChange();
}

void LanguageSwitch::useSelfDefined(orvik::objects::Application& application, bool on) {
    application.Settings().SelfDefined(on);
    application.LanguageObject()->setUseSelfDefined(on);
    m_window.selfDefinedChanged(on);
}

} // namespace shell
