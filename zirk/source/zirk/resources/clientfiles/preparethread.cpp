#include "resources/clientfiles/preparethread.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "win/system.h"
#include "wytgui/thread.h"
#include "wytgui/trace.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace {

class PrepareThread;

// Both marks live in one word, so that a clear's "ask again" and the
// thread's "end unless asked" can never cross: a request is either seen by
// the running thread or starts a new one.
constexpr unsigned kRunning = 1;
constexpr unsigned kAgain = 2;

struct PreparationState {
  std::atomic<unsigned> marks{0};
  std::atomic<bool> stopped{false};
  // The last thread started, joined before the next one and at shutdown.
  std::mutex thread_lock;
  std::unique_ptr<PrepareThread> thread;
};

PreparationState& State() {
  static PreparationState state;
  return state;
}

// Clears both marks and wakes a waiting shutdown.
void EndRun(PreparationState& state) {
  state.marks.store(0);
  state.marks.notify_all();
}

// Once a pass ended: true, with the again mark cleared, when a clear asked
// for another pass meanwhile; else the run ends, in the same step.
bool TakeAnotherPass(PreparationState& state) {
  unsigned marks = state.marks.load();
  while (true) {
    const bool again = (marks & kAgain) != 0 && !state.stopped.load();
    if (state.marks.compare_exchange_weak(marks, again ? kRunning : 0)) {
      if (!again) state.marks.notify_all();
      return again;
    }
  }
}

class PrepareThread final : public WytGuiBase::Thread {
 public:
  PrepareThread(PreparationState& state, JuxLib::CJuxObject object, JuxLib::CJuxObject user,
                JuxLib::CJuxValue backup)
      : Thread("PrepareThread"),
        state_(state),
        object_(std::move(object)),
        user_(std::move(user)),
        backup_(std::move(backup)) {}
  ~PrepareThread() override { Wait(); }

 protected:
  void Run() override {
    {
      JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
      if (const HRESULT signed_in = SignIn(transaction); FAILED(signed_in)) {
        WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 4, "etcsync",
                              "PrepareThread::Run: cannot sign in or restore the transaction "
                              "(0x%08X), no preparation",
                              static_cast<unsigned>(signed_in));
        EndRun(state_);
      } else {
        do RunPass(transaction);
        while (TakeAnotherPass(state_));
      }
    }
    // The object stays until it is joined; its values need not.
    object_ = JuxLib::CJuxObject();
    user_ = JuxLib::CJuxObject();
    backup_ = JuxLib::CJuxValue();
  }

 private:
  [[nodiscard]] HRESULT SignIn(JuxLib::CJuxTransaction& transaction) const {
    if (HRESULT hr = JuxLib::CJuxRuntime::BootStatic(); FAILED(hr)) return hr;
    if (HRESULT hr = JuxLib::CJuxRuntime::Login(); FAILED(hr)) return hr;
    if (HRESULT hr = JuxLib::CJuxRuntime::Login(user_); FAILED(hr)) return hr;
    if (!JuxLib::HasValue(backup_)) return S_OK;
    return transaction.Restore(backup_);
  }

  // One pass sees the caller's changes and none of an earlier pass.
  void RunPass(JuxLib::CJuxTransaction& transaction) const {
    if (HRESULT opened = transaction.OpenScope(); FAILED(opened)) {
      DropResult("opening the scope of a preparation pass", opened);
      return;
    }
    DropResult("the kernel's preparation of the client files",
               ObjectCallAction_PrepareClientFiles(
                   object_, transaction, JuxLib::CJuxBoolean::FromBool(true), JuxLib::CJuxValue()));
    DropResult("closing the scope of a preparation pass", transaction.CloseScope());
  }

  PreparationState& state_;
  JuxLib::CJuxObject object_;
  JuxLib::CJuxObject user_;
  // Blank when the caller's transaction held no changes.
  JuxLib::CJuxValue backup_;
};

// The running mark is the caller's: starts the thread or gives it back.
HRESULT StartThread(PreparationState& state, const JuxLib::CJuxObject& object,
                    const JuxLib::CJuxTransaction& caller) {
  if (HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) {
    EndRun(state);
    return booted;
  }
  // A transaction without changes has nothing to restore.
  JuxLib::CJuxValue backup;
  if (!caller.IsNull() && caller.IsModified()) backup = caller.Backup();
  const std::lock_guard lock(state.thread_lock);
  state.thread.reset();
  auto thread = std::unique_ptr<PrepareThread>(new (std::nothrow) PrepareThread(
      state, object, JuxLib::CJuxRuntime::GetCurrentUser(), std::move(backup)));
  if (thread && thread->Start()) {
    state.thread = std::move(thread);
    return S_OK;
  }
  const DWORD code = thread ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
  thread.reset();
  EndRun(state);
  return code != 0 ? HRESULT_FROM_WIN32(code) : E_FAIL;
}

}  // namespace

HRESULT RequestPreparationPass(const JuxLib::CJuxObject& object,
                               const JuxLib::CJuxTransaction& caller) {
  PreparationState& state = State();
  if (state.stopped.load()) return E_ABORT;
  unsigned marks = state.marks.load();
  while (true) {
    if ((marks & kRunning) == 0) {
      if (state.marks.compare_exchange_weak(marks, kRunning)) break;
    } else if ((marks & kAgain) != 0 ||
               state.marks.compare_exchange_weak(marks, kRunning | kAgain)) {
      return S_OK;
    }
  }
  // A shutdown that began meanwhile either sees the mark and waits, or is
  // seen here.
  if (state.stopped.load()) {
    EndRun(state);
    return E_ABORT;
  }
  return StartThread(state, object, caller);
}

void StopPreparationThread() {
  PreparationState& state = State();
  state.stopped.store(true);
  state.marks.fetch_and(~kAgain);
  for (unsigned marks = state.marks.load(); marks != 0; marks = state.marks.load()) {
    state.marks.wait(marks);
  }
  const std::lock_guard lock(state.thread_lock);
  state.thread.reset();
}

bool IsPreparationRunning() { return (State().marks.load() & kRunning) != 0; }

void ResetPreparationThreadForTesting() {
  StopPreparationThread();
  State().stopped.store(false);
}
