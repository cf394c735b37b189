// Test support: a session the test sets directly, in place of the runtime's.
#pragma once

#include "juxlib/session.h"

namespace JuxLib::Testing {

// Installs itself as the session provider while it lives; the session is
// the kernel's own until Set.
class ScopedSession {
 public:
  ScopedSession() { SetSessionProvider(&Current); }
  ~ScopedSession() {
    SetSessionProvider(nullptr);
    Session() = SessionView{};
  }
  ScopedSession(const ScopedSession&) = delete;
  ScopedSession& operator=(const ScopedSession&) = delete;

  // Logs `user` in (0: nobody) with `language` (0: the default).
  void Set(ObjectId user, ObjectId language = 0) { Session() = SessionView{user, language, false}; }
  void SetKernel() { Session() = SessionView{}; }

 private:
  static SessionView& Session() {
    static SessionView current;
    return current;
  }
  static SessionView Current() { return Session(); }
};

}  // namespace JuxLib::Testing
