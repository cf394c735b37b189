#include "h/apmloader.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace apm {
namespace {

// The entry points in slot order.
constexpr std::array<const char*, 58> kEntryNames = {
    "APMConnect",
    "APMDisconnect",
    "APMRegisterApplication",
    "APMRegisterApplicationProperty",
    "APMRegisterApplicationValue",
    "APMUnregisterApplication",
    "APMRegisterModule",
    "APMUnregisterModule",
    "APMRegisterFilterValue",
    "APMModuleRegisterEvent",
    "APMRegisterCounter",
    "APMUpdateCounterAttributes",
    "APMUnregisterCounter",
    "APMGetCurrentApplication",
    "APMCreateContext",
    "APMGetContext",
    "APMAttachContext",
    "APMReleaseContext",
    "APMGetSyncMark",
    "APMSetSyncMark",
    "APMHasActiveContext",
    "APMReport",
    "APMReportValue",
    "APMReportContent",
    "APMReportFileHandle",
    "APMIsConnected",
    "APMEvent",
    "APMEventStr",
    "APMEventArgs",
    "APMTimeEventArgs",
    "APMParamInit",
    "APMParamAdd32",
    "APMParamAdd64",
    "APMParamAddString",
    "APMParamFree",
    "APMEventParam",
    "APMTimeEventParam",
    "APMTimeGet",
    "APMTimeDiffMS",
    "APMIsCompatible",
    "APMDetachThread",
    "APMAttachThread",
    "APMGetApplicationLogLevel",
    "APMTxGetCurrentApplication",
    "APMTxCreateContext",
    "APMTxGetContext",
    "APMTxAttachContext",
    "APMTxReleaseContext",
    "APMTxGetSyncMark",
    "APMTxSetSyncMark",
    "APMTxHasActiveContext",
    "APMTxFlush",
    "APMTxEvent",
    "APMTxEventStr",
    "APMTxEventArgs",
    "APMTxEventParam",
    "APMTxReport",
    "APMTxReportValue",
};

constexpr std::size_t kRegisterApplicationSlot = 2;
constexpr std::string_view kUnavailable = "The library could not be loaded or is too old.";

// The library state; touched only under the loader lock.
std::atomic<int> loader_lock{0};
bool load_attempted = false;
void* library = nullptr;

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

// The library's function for `slot`; null when the library or the entry
// point is missing. A failed load is not retried.
void* FindEntry(std::size_t slot) {
  LoaderLock lock;
  if (!load_attempted) {
    library = dlopen(LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    load_attempted = true;
  }
  return library != nullptr ? dlsym(library, kEntryNames[slot]) : nullptr;
}

uint32_t RegisterVersion(uint32_t application);

// The substitute of most entry points: does nothing, or answers 0, null or
// false.
template <typename Function>
struct Nothing;

template <typename Result, typename... Args>
struct Nothing<Result (*)(Args...)> {
  static Result Call(Args...) { return Result(); }
};

// One slot of the entry table. It starts out at its loader, which binds it to
// the library's function or to the substitute on the first call and then
// completes that call; every later call goes straight to the target.
template <std::size_t kSlot, typename Function, Function kSubstitute = &Nothing<Function>::Call>
class Slot;

template <std::size_t kSlot, typename Result, typename... Args, Result (*kSubstitute)(Args...)>
class Slot<kSlot, Result (*)(Args...), kSubstitute> {
 public:
  static Result Call(Args... args) { return target_.load(std::memory_order_acquire)(args...); }

 private:
  using Function = Result (*)(Args...);

  static Result Load(Args... args) {
    Function target = kSubstitute;
    if (void* found = FindEntry(kSlot)) target = reinterpret_cast<Function>(found);
    // Threads racing through the loader store the same target; only the one
    // that stored it counts as the first call.
    Function loader = &Load;
    const bool first = target_.compare_exchange_strong(loader, target, std::memory_order_acq_rel);
    if constexpr (kSlot == kRegisterApplicationSlot) {
      const Result application = target(args...);
      return first ? RegisterVersion(application) : application;
    } else {
      return target(args...);
    }
  }

  static constinit inline std::atomic<Function> target_{&Load};
};

int IsCompatibleSubstitute(uint32_t size, char* buffer) {
  if (size == 0 || buffer == nullptr) return 0;
  const std::size_t copied = std::min<std::size_t>(kUnavailable.size(), size - 1);
  std::memcpy(buffer, kUnavailable.data(), copied);
  buffer[copied] = '\0';
  buffer[size - 1] = '\0';
  return 0;
}

int GetContextSubstitute(ApmContext* context) {
  if (context != nullptr) *context = ApmContext{};
  return 0;
}

int DetachThreadSubstitute(uint64_t* token) {
  if (token != nullptr) *token = 0;
  return 0;
}

// The entry table.
using Connect = Slot<0, decltype(&::APMConnect)>;
using Disconnect = Slot<1, decltype(&::APMDisconnect)>;
using RegisterApplication = Slot<2, decltype(&::APMRegisterApplication)>;
using RegisterApplicationProperty = Slot<3, decltype(&::APMRegisterApplicationProperty)>;
using RegisterApplicationValue = Slot<4, decltype(&::APMRegisterApplicationValue)>;
using UnregisterApplication = Slot<5, decltype(&::APMUnregisterApplication)>;
using RegisterModule = Slot<6, decltype(&::APMRegisterModule)>;
using UnregisterModule = Slot<7, decltype(&::APMUnregisterModule)>;
using RegisterFilterValue = Slot<8, decltype(&::APMRegisterFilterValue)>;
using ModuleRegisterEvent = Slot<9, decltype(&::APMModuleRegisterEvent)>;
using RegisterCounter = Slot<10, decltype(&::APMRegisterCounter)>;
using UpdateCounterAttributes = Slot<11, decltype(&::APMUpdateCounterAttributes)>;
using UnregisterCounter = Slot<12, decltype(&::APMUnregisterCounter)>;
using GetCurrentApplication = Slot<13, decltype(&::APMGetCurrentApplication)>;
using CreateContext = Slot<14, decltype(&::APMCreateContext)>;
using GetContext = Slot<15, decltype(&::APMGetContext), &GetContextSubstitute>;
using AttachContext = Slot<16, decltype(&::APMAttachContext)>;
using ReleaseContext = Slot<17, decltype(&::APMReleaseContext)>;
using GetSyncMark = Slot<18, decltype(&::APMGetSyncMark)>;
using SetSyncMark = Slot<19, decltype(&::APMSetSyncMark)>;
using HasActiveContext = Slot<20, decltype(&::APMHasActiveContext)>;
using Report = Slot<21, decltype(&::APMReport)>;
using ReportValue = Slot<22, decltype(&::APMReportValue)>;
using ReportContent = Slot<23, decltype(&::APMReportContent)>;
using ReportFileHandle = Slot<24, decltype(&::APMReportFileHandle)>;
using IsConnected = Slot<25, decltype(&::APMIsConnected)>;
using Event = Slot<26, decltype(&::APMEvent)>;
using EventStr = Slot<27, decltype(&::APMEventStr)>;
using EventArgs = Slot<28, decltype(&::APMEventArgs)>;

void TimeEventArgsSubstitute(uint64_t /*time*/, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                             uint8_t count, const uint8_t* types, const int64_t* values, uint32_t size) {
  EventArgs::Call(module, event, level, kind, count, types, values, size);
}

using TimeEventArgs = Slot<29, decltype(&::APMTimeEventArgs), &TimeEventArgsSubstitute>;
using ParamInit = Slot<30, decltype(&::APMParamInit)>;
using ParamAdd32 = Slot<31, decltype(&::APMParamAdd32)>;
using ParamAdd64 = Slot<32, decltype(&::APMParamAdd64)>;
using ParamAddString = Slot<33, decltype(&::APMParamAddString)>;
using ParamFree = Slot<34, decltype(&::APMParamFree)>;
using EventParam = Slot<35, decltype(&::APMEventParam)>;

void TimeEventParamSubstitute(uint64_t /*time*/, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                              const ApmParamBlock* block) {
  EventParam::Call(module, event, level, kind, block);
}

using TimeEventParam = Slot<36, decltype(&::APMTimeEventParam), &TimeEventParamSubstitute>;
using TimeGet = Slot<37, decltype(&::APMTimeGet)>;
using TimeDiffMS = Slot<38, decltype(&::APMTimeDiffMS)>;
using IsCompatible = Slot<39, decltype(&::APMIsCompatible), &IsCompatibleSubstitute>;
using DetachThread = Slot<40, decltype(&::APMDetachThread), &DetachThreadSubstitute>;
using AttachThread = Slot<41, decltype(&::APMAttachThread)>;
using GetApplicationLogLevel = Slot<42, decltype(&::APMGetApplicationLogLevel)>;
using TxGetCurrentApplication = Slot<43, decltype(&::APMTxGetCurrentApplication)>;
using TxCreateContext = Slot<44, decltype(&::APMTxCreateContext)>;
using TxGetContext = Slot<45, decltype(&::APMTxGetContext)>;
using TxAttachContext = Slot<46, decltype(&::APMTxAttachContext)>;
using TxReleaseContext = Slot<47, decltype(&::APMTxReleaseContext)>;
using TxGetSyncMark = Slot<48, decltype(&::APMTxGetSyncMark)>;
using TxSetSyncMark = Slot<49, decltype(&::APMTxSetSyncMark)>;
using TxHasActiveContext = Slot<50, decltype(&::APMTxHasActiveContext)>;
using TxFlush = Slot<51, decltype(&::APMTxFlush)>;
using TxEvent = Slot<52, decltype(&::APMTxEvent)>;
using TxEventStr = Slot<53, decltype(&::APMTxEventStr)>;
using TxEventArgs = Slot<54, decltype(&::APMTxEventArgs)>;
using TxEventParam = Slot<55, decltype(&::APMTxEventParam)>;
using TxReport = Slot<56, decltype(&::APMTxReport)>;
using TxReportValue = Slot<57, decltype(&::APMTxReportValue)>;

// Tells the telemetry side which interface version this system speaks.
uint32_t RegisterVersion(uint32_t application) {
  if (application != 0) {
    RegisterApplicationValue::Call(application, "apm:mvklibVersion",
                                   "Telemetry interface version of the calling system", "25.0.86");
  }
  return application;
}

}  // namespace

void APMConnect(const char* address) { Connect::Call(address); }
void APMDisconnect() { Disconnect::Call(); }
uint32_t APMRegisterApplication(const char* name) { return RegisterApplication::Call(name); }
void APMRegisterApplicationProperty(uint32_t application, const char* key, const char* description) {
  RegisterApplicationProperty::Call(application, key, description);
}
void APMRegisterApplicationValue(uint32_t application, const char* key, const char* description,
                                 const char* value) {
  RegisterApplicationValue::Call(application, key, description, value);
}
void APMUnregisterApplication(uint32_t application) { UnregisterApplication::Call(application); }
uint32_t APMRegisterModule(const char* title) { return RegisterModule::Call(title); }
void APMUnregisterModule(uint32_t module) { UnregisterModule::Call(module); }
void APMRegisterFilterValue(uint32_t module, const char* key, const char* value) {
  RegisterFilterValue::Call(module, key, value);
}
void APMModuleRegisterEvent(uint32_t module, uint32_t event, const char* name, const char* schema) {
  ModuleRegisterEvent::Call(module, event, name, schema);
}
uint32_t APMRegisterCounter(uint32_t module, const char* name, const char* unit) {
  return RegisterCounter::Call(module, name, unit);
}
void APMUpdateCounterAttributes(uint32_t counter, const char* attributes) {
  UpdateCounterAttributes::Call(counter, attributes);
}
void APMUnregisterCounter(uint32_t counter) { UnregisterCounter::Call(counter); }
uint32_t APMGetCurrentApplication() { return GetCurrentApplication::Call(); }
void APMCreateContext(uint32_t application) { CreateContext::Call(application); }
int APMGetContext(ApmContext* context) { return GetContext::Call(context); }
void APMAttachContext(uint32_t application, const ApmContext* context) {
  AttachContext::Call(application, context);
}
void APMReleaseContext() { ReleaseContext::Call(); }
int APMGetSyncMark(ApmSyncMark* mark) { return GetSyncMark::Call(mark); }
void APMSetSyncMark(const ApmSyncMark* mark) { SetSyncMark::Call(mark); }
int APMHasActiveContext(uint8_t level) { return HasActiveContext::Call(level); }
void APMReport(uint32_t module, uint8_t level, const char* text) { Report::Call(module, level, text); }
void APMReportValue(uint32_t module, uint8_t level, const char* key, int64_t value) {
  ReportValue::Call(module, level, key, value);
}
void APMReportContent(uint32_t module, uint8_t level, const void* data, uint32_t size) {
  ReportContent::Call(module, level, data, size);
}
void APMReportFileHandle(uint32_t module, uint8_t level, int fd) {
  ReportFileHandle::Call(module, level, fd);
}
int APMIsConnected() { return IsConnected::Call(); }
void APMEvent(uint32_t module, uint32_t event, uint8_t level, uint8_t kind) {
  Event::Call(module, event, level, kind);
}
void APMEventStr(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text) {
  EventStr::Call(module, event, level, kind, text);
}
void APMEventArgs(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                  const uint8_t* types, const int64_t* values, uint32_t size) {
  EventArgs::Call(module, event, level, kind, count, types, values, size);
}
void APMTimeEventArgs(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                      uint8_t count, const uint8_t* types, const int64_t* values, uint32_t size) {
  TimeEventArgs::Call(time, module, event, level, kind, count, types, values, size);
}
ApmParamBlock* APMParamInit() { return ParamInit::Call(); }
void APMParamAdd32(ApmParamBlock* block, int32_t value) { ParamAdd32::Call(block, value); }
void APMParamAdd64(ApmParamBlock* block, int64_t value) { ParamAdd64::Call(block, value); }
void APMParamAddString(ApmParamBlock* block, const char* text) { ParamAddString::Call(block, text); }
void APMParamFree(ApmParamBlock* block) { ParamFree::Call(block); }
void APMEventParam(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const ApmParamBlock* block) {
  EventParam::Call(module, event, level, kind, block);
}
void APMTimeEventParam(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                       const ApmParamBlock* block) {
  TimeEventParam::Call(time, module, event, level, kind, block);
}
uint64_t APMTimeGet() { return TimeGet::Call(); }
uint32_t APMTimeDiffMS(uint64_t from, uint64_t to) { return TimeDiffMS::Call(from, to); }
int APMIsCompatible(uint32_t size, char* buffer) { return IsCompatible::Call(size, buffer); }
int APMDetachThread(uint64_t* token) { return DetachThread::Call(token); }
void APMAttachThread(uint64_t token) { AttachThread::Call(token); }
bool APMGetApplicationLogLevel(uint32_t application, uint8_t level) {
  return GetApplicationLogLevel::Call(application, level);
}
uint32_t APMTxGetCurrentApplication(ApmTx tx) { return TxGetCurrentApplication::Call(tx); }
ApmTx APMTxCreateContext(uint32_t application) { return TxCreateContext::Call(application); }
int APMTxGetContext(ApmTx tx, ApmContext* context) { return TxGetContext::Call(tx, context); }
ApmTx APMTxAttachContext(uint32_t application, const ApmContext* context) {
  return TxAttachContext::Call(application, context);
}
void APMTxReleaseContext(ApmTx tx) { TxReleaseContext::Call(tx); }
int APMTxGetSyncMark(ApmTx tx, ApmSyncMark* mark) { return TxGetSyncMark::Call(tx, mark); }
void APMTxSetSyncMark(ApmTx tx, const ApmSyncMark* mark) { TxSetSyncMark::Call(tx, mark); }
int APMTxHasActiveContext(ApmTx tx, uint8_t level) { return TxHasActiveContext::Call(tx, level); }
void APMTxFlush(ApmTx tx) { TxFlush::Call(tx); }
void APMTxEvent(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind) {
  TxEvent::Call(tx, module, event, level, kind);
}
void APMTxEventStr(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text) {
  TxEventStr::Call(tx, module, event, level, kind, text);
}
void APMTxEventArgs(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                    const uint8_t* types, const int64_t* values, uint32_t size) {
  TxEventArgs::Call(tx, module, event, level, kind, count, types, values, size);
}
void APMTxEventParam(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                     const ApmParamBlock* block) {
  TxEventParam::Call(tx, module, event, level, kind, block);
}
void APMTxReport(ApmTx tx, uint32_t module, uint8_t level, const char* text) {
  TxReport::Call(tx, module, level, text);
}
void APMTxReportValue(ApmTx tx, uint32_t module, uint8_t level, const char* key, int64_t value) {
  TxReportValue::Call(tx, module, level, key, value);
}

void SetLibraryForTesting(std::string library) {
  LoaderLock lock;
  LibraryName() = std::move(library);
}

}  // namespace apm
