// Process-wide objects created on first use. A getter builds its object
// once, under the shared lazy-static lock (wytgui/lazystaticlock.h) entered
// at the getter's lock site, and publishes it for lock-free reads: after the
// first call a getter costs one pointer read.
//
//   ThemesCache& GetThemesCache() {
//     return LazyStatic(OVTZIRK_LOCK_SITE("GetThemesCache"), [] { return ThemesCache(); });
//   }
//
// The object is a function-local static of the getter's own instantiation,
// so it is destroyed when the library unloads, in reverse order of creation.
// A creation may call other getters: the lock is re-entrant.
#pragma once

#include "wytgui/lazystaticlock.h"

#include <atomic>
#include <string_view>
#include <type_traits>

// The lock site of an engine getter: "OVTZIRK@1.1001 (GetThemesCache)".
#define OVTZIRK_LOCK_SITE(name) "OVTZIRK@1.1001 (" name ")"

// The object that `make` returns, built on the first call. Each lambda has a
// type of its own and so keys one object; `make` must be a lambda written
// in one getter only.
template <typename Make>
std::invoke_result_t<Make&>& LazyStatic(
    std::string_view site, Make make,
    WytGuiBase::LockThreshold threshold = WytGuiBase::LockThreshold::kShort) {
  static_assert(std::is_class_v<Make>, "a lambda keys the object; a function pointer would not");
  using Object = std::invoke_result_t<Make&>;
  static std::atomic<Object*> published{nullptr};
  if (Object* object = published.load(std::memory_order_acquire)) return *object;
  WytGuiBase::TimedLock lock(WytGuiBase::GetLazyStaticLock(), site, threshold);
  if (Object* object = published.load(std::memory_order_relaxed)) return *object;
  static Object object = make();
  published.store(&object, std::memory_order_release);
  return object;
}
