// COM objects of this system: the counted object base with its object lock,
// the interface table that QueryInterface walks, the module lock count that
// live objects hold, and the creators of objects.
//
//   class CGreeter : public ComObjectRoot, public IGreeter, public ICounter {
//    public:
//     using Interfaces = ComInterfaces<IGreeter, ICounter>;
//     ...
//   };
//   ComPtr<ComObject<CGreeter>> greeter = ComObject<CGreeter>::Create();
#pragma once

#include "com/comptr.h"
#include "com/threadstripe.h"
#include "com/unknown.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

// Objects alive in the library that compiles this header. System libraries
// build with hidden visibility, so each one counts its own objects; this
// state must never move into a shared library of its own.
//
// Every request makes and ends objects, on every server thread at once: each
// thread counts on a stripe of its own (an object may end on another thread
// than the one that made it), so that the threads do not write one cache
// line. The count is the sum, exact while no object is made or ended.
class ModuleLockCount {
 public:
  static void Lock() { ThisThreadsCount().fetch_add(1, std::memory_order_relaxed); }
  static void Unlock() { ThisThreadsCount().fetch_sub(1, std::memory_order_acq_rel); }
  static LONG Count() {
    LONG count = 0;
    for (const Stripe& stripe : stripes_) count += stripe.count.load(std::memory_order_acquire);
    return count;
  }

 private:
  static constexpr std::size_t kStripes = 16;
  struct alignas(64) Stripe {
    std::atomic<LONG> count;  // zero: the stripes have static storage
  };

  static std::atomic<LONG>& ThisThreadsCount() { return stripes_[ThreadStripe(kStripes)].count; }

  static inline std::array<Stripe, kStripes> stripes_{};
};

// Base of every COM object class: the reference count and the object lock.
class ComObjectRoot {
 public:
  ComObjectRoot(const ComObjectRoot&) = delete;
  ComObjectRoot& operator=(const ComObjectRoot&) = delete;

  // The object lock, re-entrant, held for the life of the result.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> LockObject() {
    return std::unique_lock(mutex_);
  }

 protected:
  ComObjectRoot() = default;
  ~ComObjectRoot() = default;

  ULONG InternalAddRef() {
    return static_cast<ULONG>(refs_.fetch_add(1, std::memory_order_relaxed) + 1);
  }

  // The new count; at 0 the caller destroys the object.
  ULONG InternalRelease() {
    return static_cast<ULONG>(refs_.fetch_sub(1, std::memory_order_acq_rel) - 1);
  }

 private:
  std::atomic<LONG> refs_{0};
  std::recursive_mutex mutex_;
};

// The interfaces an object answers, in the order QueryInterface tries them.
// IUnknown is answered first, with the object's identity: the first
// interface of the list, the same pointer on every call.
template <class First, class... Rest>
struct ComInterfaces {
  template <class T>
  static IUnknown* Identity(T* object) {
    return static_cast<IUnknown*>(static_cast<First*>(object));
  }

  template <class T>
  static HRESULT Query(T* object, REFIID iid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (iid == IID_IUnknown) return Give(Identity(object), ppv);
    bool found = (Match<First>(object, iid, ppv) || ... || Match<Rest>(object, iid, ppv));
    return found ? S_OK : E_NOINTERFACE;
  }

 private:
  template <class I>
  static HRESULT Give(I* pointer, void** ppv) {
    pointer->AddRef();
    *ppv = pointer;
    return S_OK;
  }

  template <class I, class T>
  static bool Match(T* object, REFIID iid, void** ppv) {
    if (iid != uuidof<I>()) return false;
    Give(static_cast<I*>(object), ppv);
    return true;
  }
};

// Holds the module lock count raised for the life of an object.
class ModuleLock {
 public:
  ModuleLock() { ModuleLockCount::Lock(); }
  ~ModuleLock() { ModuleLockCount::Unlock(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
};

struct NoModuleLock {};

// The object COM hands out: T with IUnknown implemented over its interface
// table. Lives on the heap only and ends with its last Release.
template <class T, class ModuleHold>
class BasicComObject final : public T {
  static_assert(std::is_base_of_v<ComObjectRoot, T>,
                "COM object classes derive from ComObjectRoot");

 public:
  template <class... Args>
  explicit BasicComObject(Args&&... args) : T(std::forward<Args>(args)...) {}

  // A new object with one reference, held by the result; null when out of memory.
  template <class... Args>
  static ComPtr<BasicComObject> Create(Args&&... args) {
    return ComPtr<BasicComObject>(new (std::nothrow) BasicComObject(std::forward<Args>(args)...));
  }

  // The object's identity, as QueryInterface answers IUnknown; adds no reference.
  IUnknown* GetUnknown() { return T::Interfaces::Identity(static_cast<T*>(this)); }

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return T::Interfaces::Query(static_cast<T*>(this), iid, ppv);
  }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override {
    ULONG refs = this->InternalRelease();
    if (refs == 0) delete this;
    return refs;
  }

 private:
  ~BasicComObject() = default;

  [[no_unique_address]] ModuleHold module_hold_;
};

// An object that keeps its library in use while it lives.
template <class T>
using ComObject = BasicComObject<T, ModuleLock>;

// An object that does not count as a use of its library (class objects).
template <class T>
using ComObjectNoLock = BasicComObject<T, NoModuleLock>;

// The instance creator of a class whose objects are ComObject<T>: no
// aggregation; on success the caller holds `iid` with the only reference,
// on failure nothing of the object remains.
template <class T>
HRESULT CreateComInstance(IUnknown* outer, REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  ComPtr<ComObject<T>> object = ComObject<T>::Create();
  if (!object) return E_OUTOFMEMORY;
  return object->QueryInterface(iid, ppv);
}
