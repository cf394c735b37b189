#include "juxlib/session.h"

#include <atomic>

namespace JuxLib {
namespace {

std::atomic<SessionProvider> provider{nullptr};

}  // namespace

void SetSessionProvider(SessionProvider next) { provider.store(next); }

SessionView CurrentSession() {
  const SessionProvider current = provider.load();
  return current != nullptr ? current() : SessionView{};
}

}  // namespace JuxLib
