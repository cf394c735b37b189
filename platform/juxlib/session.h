// What the store needs to know of the calling thread: who is logged in and in
// which language. The runtime owns the session; it installs a provider that
// the store asks on every access check and every text in the user's language.
// Without a provider the thread runs as the kernel itself: no user, every
// right held, texts in the default language.
#pragma once

#include "juxlib/address.h"

namespace JuxLib {

struct SessionView {
  // The logged-in user; 0 for none.
  ObjectId user = 0;
  // The user's language; 0 for the default language of the store.
  ObjectId language = 0;
  // The kernel's own context (boot, model loading): access checks pass.
  // A thread with neither a user nor this flag holds no rights at all.
  bool system = true;
  // A visitor of the public pages (no user): the objects no grant guards
  // may be read, and, once a share's token passed its check, the shared
  // object `share` and what lies below it (Meta::kShareChildren); grants to
  // the role Meta::kPublicVisitors apply; nothing may be changed.
  bool visitor = false;
  ObjectId share = 0;
};

// Called by the store before it takes its locks; a provider must not call
// back into the store.
using SessionProvider = SessionView (*)();

// Installs `provider` for every thread; null restores the default.
void SetSessionProvider(SessionProvider provider);
// The calling thread's session.
SessionView CurrentSession();

}  // namespace JuxLib
