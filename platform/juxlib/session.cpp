#include "juxlib/session.h"

#include <atomic>

namespace JuxLib {
namespace {

std::atomic<SessionProvider> provider{nullptr};

}  // namespace

// Every sign-in installs the provider again: a store only when it changes
// keeps the request threads from writing one shared cache line each time.
void SetSessionProvider(SessionProvider next) {
  if (provider.load(std::memory_order_acquire) != next) provider.store(next);
}

SessionView CurrentSession() {
  const SessionProvider current = provider.load();
  return current != nullptr ? current() : SessionView{};
}

}  // namespace JuxLib
