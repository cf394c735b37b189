// Thread-exit handlers: per-thread clean-up that runs when a thread ends,
// or at once when a library unloads.
#pragma once

namespace WytGuiBase {

using ThreadExitHandler = void (*)();

// Registers `handler` to run when the calling thread ends. Handlers run in
// ascending priority (the system's clean-up uses 0x7fffffff, so it comes
// last), in registration order within one priority, while the thread's
// thread-local slots still hold their values. Registering a handler again on
// the same thread keeps one registration. False when the registration could
// not be stored.
bool SetThreadExitHandler(ThreadExitHandler handler, int priority);

// Runs `handler` on the calling thread now and withdraws it from every
// thread, so that an unloading library is never called back.
void DoThreadExitHandler(ThreadExitHandler handler);

}  // namespace WytGuiBase
