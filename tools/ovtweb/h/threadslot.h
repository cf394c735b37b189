// Per-thread records in thread-local slots. Each kind of record has one slot
// per process; a thread's record is created on the thread's first use and
// destroyed by the kind's exit handler when the thread ends.
//
// The slot is allocated at load (Allocate), or on first use when that did
// not happen, and freed at unload (Free). A thread that cannot keep a record
// in the slot (no slot index, a failed store or exit-handler registration,
// the slot freed, or the thread's exit handler already ran) gets a record
// of its own for the one call: records are never shared between threads.
//
// A record type is constructible from the id of the thread that creates it
// and releases what it holds in its destructor.
//
//   ThreadRecord<WSTraceBuffer> buffer = TraceBufferSlot::Get();
//   buffer->active = true;
#pragma once

#include "com/types.h"
#include "win/thread.h"
#include "win/tls.h"
#include "wytgui/threadexit.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

// The calling thread's record for one call: the one kept in its slot, or one
// that lives only as long as this handle.
template <typename Record>
class ThreadRecord {
 public:
  static ThreadRecord Kept(Record* record) { return ThreadRecord(record, nullptr); }
  static ThreadRecord Own(std::unique_ptr<Record> record) {
    Record* raw = record.get();
    return ThreadRecord(raw, std::move(record));
  }

  Record* get() const { return record_; }
  Record* operator->() const { return record_; }
  Record& operator*() const { return *record_; }
  // Whether the record stays with the thread after this handle.
  bool IsKept() const { return owned_ == nullptr; }

 private:
  ThreadRecord(Record* record, std::unique_ptr<Record> owned)
      : record_(record), owned_(std::move(owned)) {}

  Record* record_;
  std::unique_ptr<Record> owned_;
};

template <typename Record>
class ThreadSlot {
 public:
  enum State : int { kLoaded = 1, kAllocated = 2, kFreed = 4 };

  // At load: allocates the slot index.
  static void Allocate() { Index(); }

  // At unload: destroys the calling thread's record, withdraws the exit
  // handler from every thread, and frees the slot; later calls get records
  // of their own.
  static void Free() {
    WytGuiBase::DoThreadExitHandler(&ThreadExit);
    state_.store(kFreed, std::memory_order_release);
    const DWORD* index = published_index_.load(std::memory_order_acquire);
    if (index != nullptr && *index != TLS_OUT_OF_INDEXES) TlsFree(*index);
  }

  // The calling thread's record, created when it has none.
  static ThreadRecord<Record> Get() {
    const DWORD index = IsUsable() ? Index() : TLS_OUT_OF_INDEXES;
    void* value = index != TLS_OUT_OF_INDEXES ? TlsGetValue(index) : ExitedMarker();
    if (value != nullptr && value != ExitedMarker()) {
      return ThreadRecord<Record>::Kept(static_cast<Record*>(value));
    }
    auto record = std::make_unique<Record>(GetCurrentThreadId());
    if (value == nullptr && Keep(index, record.get())) {
      return ThreadRecord<Record>::Kept(record.release());
    }
    return ThreadRecord<Record>::Own(std::move(record));
  }

  // The exit handler: destroys the calling thread's record and marks the
  // slot, so that code running later on the thread creates no new record.
  static void ThreadExit() {
    const DWORD* index = published_index_.load(std::memory_order_acquire);
    if (!IsUsable() || index == nullptr || *index == TLS_OUT_OF_INDEXES) return;
    void* value = TlsGetValue(*index);
    TlsSetValue(*index, ExitedMarker());
    if (value != nullptr && value != ExitedMarker()) delete static_cast<Record*>(value);
  }

  static State GetState() { return state_.load(std::memory_order_acquire); }

 private:
  // The system's clean-up runs after every other exit handler.
  static constexpr int kExitHandlerPriority = 0x7FFFFFFF;

  static void* ExitedMarker() { return reinterpret_cast<void*>(~std::uintptr_t{0}); }

  static bool IsUsable() {
    State state = GetState();
    return state == kLoaded || state == kAllocated;
  }

  // The slot index, allocated once; TLS_OUT_OF_INDEXES when none was left.
  static DWORD Index() {
    if (const DWORD* index = published_index_.load(std::memory_order_acquire)) return *index;
    static const DWORD kIndex = [] {
      DWORD allocated = TlsAlloc();
      State loaded = kLoaded;
      state_.compare_exchange_strong(loaded, kAllocated, std::memory_order_acq_rel);
      return allocated;
    }();
    published_index_.store(&kIndex, std::memory_order_release);
    return kIndex;
  }

  static bool Keep(DWORD index, Record* record) {
    if (!TlsSetValue(index, record)) return false;
    if (WytGuiBase::SetThreadExitHandler(&ThreadExit, kExitHandlerPriority)) return true;
    TlsSetValue(index, nullptr);
    return false;
  }

  static inline std::atomic<State> state_{kLoaded};
  static inline std::atomic<const DWORD*> published_index_{nullptr};
};
