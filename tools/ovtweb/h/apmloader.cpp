#include "h/apmloader.h"

#include "win/dynload.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace Apm {
namespace {

// The entry points by slot.
enum class Entry : std::size_t {
#define APM_ENTRY_SLOT(slot, Result, Name, Params, Args) Name = slot,
  APM_ENTRY_POINTS(APM_ENTRY_SLOT)
#undef APM_ENTRY_SLOT
};

// The library's symbols, by slot.
constexpr const char* kEntryNames[] = {APM_ENTRY_POINTS(APM_ENTRY_POINT_NAME)};

#define APM_CHECK_SLOT(slot, Result, Name, Params, Args)      \
  static_assert(std::string_view(kEntryNames[slot]) == #Name, \
                "the entry points are listed in slot order");
APM_ENTRY_POINTS(APM_CHECK_SLOT)
#undef APM_CHECK_SLOT

constexpr std::string_view kUnavailable = "The library could not be loaded or is too old.";

// The library state; touched only under the loader lock.
std::atomic<int> loader_lock{0};
bool load_attempted = false;
HMODULE library = nullptr;
std::atomic<std::uint32_t> library_generation{0};

std::string& LibraryName() {
  static std::string name = "libmorvik64.so";
  return name;
}

// Held only while the library is opened and an entry point looked up, which
// happens once per slot: a spin lock that yields a millisecond per retry is
// enough.
class LoaderLock {
 public:
  LoaderLock() {
    while (loader_lock.exchange(-1, std::memory_order_acquire) != 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoaderLock() { loader_lock.store(0, std::memory_order_release); }
  LoaderLock(const LoaderLock&) = delete;
  LoaderLock& operator=(const LoaderLock&) = delete;
};

// The library's function for `entry`; null when the library or the entry
// point is missing. A failed load is not retried.
FARPROC FindEntry(Entry entry) {
  LoaderLock lock;
  if (!load_attempted) {
    library = LoadLibraryA(LibraryName().c_str());
    load_attempted = true;
  }
  return library != nullptr ? GetProcAddress(library, kEntryNames[static_cast<std::size_t>(entry)])
                            : nullptr;
}

// Tells the telemetry side which interface version this system speaks.
uint32_t RegisterVersion(uint32_t application) {
  if (application != 0) {
    Apm::APMRegisterApplicationValue(application, "apm:mvklibVersion",
                                     "Telemetry interface version of the calling system",
                                     "25.0.86");
  }
  return application;
}

int GetContextSubstitute(ApmContext* context) {
  if (context != nullptr) *context = ApmContext{};
  return 0;
}

void TimeEventArgsSubstitute(uint64_t /*time*/, uint32_t module, uint32_t event, uint8_t level,
                             uint8_t kind, uint8_t count, const uint8_t* types,
                             const int64_t* values, uint32_t size) {
  Apm::APMEventArgs(module, event, level, kind, count, types, values, size);
}

void TimeEventParamSubstitute(uint64_t /*time*/, uint32_t module, uint32_t event, uint8_t level,
                              uint8_t kind, const ApmParamBlock* block) {
  Apm::APMEventParam(module, event, level, kind, block);
}

int IsCompatibleSubstitute(uint32_t size, char* buffer) {
  if (size == 0 || buffer == nullptr) return 0;
  const std::size_t copied = std::min<std::size_t>(kUnavailable.size(), size - 1);
  std::memcpy(buffer, kUnavailable.data(), copied);
  buffer[copied] = '\0';
  buffer[size - 1] = '\0';
  return 0;
}

int DetachThreadSubstitute(uint64_t* token) {
  if (token != nullptr) *token = 0;
  return 0;
}

// The substitute of most entry points: does nothing, or answers 0, null or
// false.
template <typename Function>
struct Nothing;

template <typename Result, typename... Args>
struct Nothing<Result (*)(Args...)> {
  static Result Call(Args...) { return Result(); }
};

// What takes the place of `kEntry` when the library or the entry point is
// missing.
template <Entry kEntry, typename Function>
constexpr Function Substitute() {
  if constexpr (kEntry == Entry::APMGetContext)
    return &GetContextSubstitute;
  else if constexpr (kEntry == Entry::APMTimeEventArgs)
    return &TimeEventArgsSubstitute;
  else if constexpr (kEntry == Entry::APMTimeEventParam)
    return &TimeEventParamSubstitute;
  else if constexpr (kEntry == Entry::APMIsCompatible)
    return &IsCompatibleSubstitute;
  else if constexpr (kEntry == Entry::APMDetachThread)
    return &DetachThreadSubstitute;
  else
    return &Nothing<Function>::Call;
}

// One slot of the entry table. It starts out at its loader, which binds it to
// the library's function or to the substitute on the first call and then
// completes that call; every later call goes straight to the target.
template <Entry kEntry, typename Function>
class Slot;

template <Entry kEntry, typename Result, typename... Args>
class Slot<kEntry, Result (*)(Args...)> {
 public:
  static Result Call(Args... args) { return target_.load(std::memory_order_acquire)(args...); }
  static void Unbind() { target_.store(&Load, std::memory_order_release); }

 private:
  using Function = Result (*)(Args...);

  static Result Load(Args... args) {
    Function target = Substitute<kEntry, Function>();
    if (FARPROC found = FindEntry(kEntry)) target = reinterpret_cast<Function>(found);
    // Threads racing through the loader store the same target; only the one
    // that stored it counts as the first call.
    Function loader = &Load;
    const bool first = target_.compare_exchange_strong(loader, target, std::memory_order_acq_rel);
    if constexpr (kEntry == Entry::APMRegisterApplication) {
      const Result application = target(args...);
      return first ? RegisterVersion(application) : application;
    } else {
      return target(args...);
    }
  }

  static constinit inline std::atomic<Function> target_{&Load};
};

}  // namespace

#define APM_FORWARD(slot, Result, Name, Params, Args) \
  Result Name Params { return Slot<Entry::Name, decltype(&::Name)>::Call Args; }
APM_ENTRY_POINTS(APM_FORWARD)
#undef APM_FORWARD

void SetLibraryForTesting(std::string name) {
  {
    LoaderLock lock;
    LibraryName() = std::move(name);
    load_attempted = false;
    library = nullptr;
  }
#define APM_UNBIND(slot, Result, Name, Params, Args) Slot<Entry::Name, decltype(&::Name)>::Unbind();
  APM_ENTRY_POINTS(APM_UNBIND)
#undef APM_UNBIND
  library_generation.fetch_add(1, std::memory_order_acq_rel);
}

std::uint32_t LibraryGeneration() { return library_generation.load(std::memory_order_acquire); }

}  // namespace Apm
