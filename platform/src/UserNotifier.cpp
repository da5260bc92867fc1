#include "platform/UserNotifier.h"

#include <iostream>

namespace platform {
namespace {

// The slot lives in the platform's shared library, so every library that shows a message reaches the
// notifier the program installed.
std::shared_ptr<UserNotifier>& currentNotifier() {
    static std::shared_ptr<UserNotifier> notifier = std::make_shared<StandardErrorNotifier>();
    return notifier;
}

} // namespace

void StandardErrorNotifier::show(const UserMessage& message) {
    std::cerr << (message.title.empty() ? std::string("Graukant 2007") : message.title) << ": "
              << message.text << std::endl;
}

std::shared_ptr<UserNotifier> installUserNotifier(std::shared_ptr<UserNotifier> notifier) {
    auto previous = std::move(currentNotifier());
    currentNotifier() = notifier ? std::move(notifier) : std::make_shared<StandardErrorNotifier>();
    return previous;
}

void notifyUser(const UserMessage& message) {
    // A copy, so that a notifier that installs another while showing stays alive until it returns.
    const auto notifier = currentNotifier();
    notifier->show(message);
}

} // namespace platform
