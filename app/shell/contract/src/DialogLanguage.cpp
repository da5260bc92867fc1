/*
 * Implements the language relay: follow copies the owner's language and keeps it updated, and both
 * Exec calls only emit their signals, so the order of a switch is left to the caller.
 */
#include "shell/contract/DialogLanguage.h"

#include "common/RunningLanguage.h"

namespace shell::contract {

DialogLanguage::DialogLanguage(QObject* parent) : QObject(parent) {}

void DialogLanguage::setLanguageClass(std::shared_ptr<orvik::common::cls_Language> languageClass) {
    m_languageClass = std::move(languageClass);
}

void DialogLanguage::follow(orvik::common::RunningLanguage& owner) {
    // Taken before subscribing, so the relay holds the owner's language even if it never changes.
    m_language = owner.value();
    m_following = owner.Changed.subscribe([this](std::int32_t language) { m_language = language; });
}

void DialogLanguage::ExecBeforeLanguageChange() {
    emit BeforeLanguageChange();
}

void DialogLanguage::ExecAfterLanguageChange() {
    emit AfterLanguageChange();
}

} // namespace shell::contract
