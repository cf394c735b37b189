// The entry points: each answers, then records its call.
#include "telemetry/apm.h"

#include "telemetry/context.h"
#include "telemetry/journal.h"
#include "telemetry/paramblock.h"
#include "telemetry/record.h"
#include "telemetry/registry.h"
#include "telemetry/settings.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

namespace {

using ApmRecorder::BoundContext;
using ApmRecorder::Record;
using ApmRecorder::Registry;

constexpr std::string_view kVersion = "25.0.86";

std::atomic<std::uint64_t> last_param_block{0};

// Telemetry never disturbs its caller: a failure (out of memory) only loses
// the call's record, and the fallback is answered.
template <typename Result, typename Body>
Result Guard(Result fallback, Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

template <typename Body>
void Guard(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

std::string Text(const char* text) { return text ? text : ""; }

Record& AddEvent(Record& record, uint32_t module, uint32_t event, uint8_t level, uint8_t kind) {
  return record.SetModule(module).SetEvent(module, event).Set("level", level).Set("kind", kind);
}

Record EventRecord(std::string_view call, uint32_t module, uint32_t event, uint8_t level,
                   uint8_t kind) {
  Record record(call);
  AddEvent(record, module, event, level, kind);
  return record;
}

// A line about a held context: its handle as "tx" and, while held, the
// context as "txContext".
Record TxRecord(std::string_view call, ApmTx tx) {
  Record record(call);
  record.Set("tx", tx);
  if (const auto held = ApmRecorder::HeldContext(tx)) record.SetContext("txContext", held->context);
  return record;
}

Record& AddReport(Record& record, uint32_t module, uint8_t level) {
  return record.SetModule(module).Set("level", level);
}

int CopyContext(const std::optional<BoundContext>& bound, ApmContext* context) {
  if (context) *context = bound ? bound->context : ApmContext{};
  return bound ? 1 : 0;
}

int RecordNewSyncMark(Record record, ApmSyncMark* mark) {
  const ApmSyncMark made{ApmRecorder::NewSyncMark()};
  if (mark) *mark = made;
  record.Set("mark", made.value).Set("result", 1).Write();
  return 1;
}

void RecordSyncMark(Record record, const ApmSyncMark* mark) {
  if (mark) record.Set("mark", mark->value);
  record.Write();
}

}  // namespace

extern "C" {

void APMConnect(const char* address) {
  Guard([&] { Record("APMConnect").SetText("address", address).Write(); });
}

void APMDisconnect(void) {
  Guard([&] { Record("APMDisconnect").Write(); });
}

uint32_t APMRegisterApplication(const char* name) {
  return Guard(0u, [&] {
    const uint32_t application = Registry::Get().AddApplication();
    Record("APMRegisterApplication").SetText("name", name).Set("result", application).Write();
    return application;
  });
}

void APMRegisterApplicationProperty(uint32_t application, const char* key,
                                    const char* description) {
  Guard([&] {
    Record("APMRegisterApplicationProperty")
        .Set("application", application)
        .SetText("key", key)
        .SetText("description", description)
        .Write();
  });
}

void APMRegisterApplicationValue(uint32_t application, const char* key, const char* description,
                                 const char* value) {
  Guard([&] {
    Record("APMRegisterApplicationValue")
        .Set("application", application)
        .SetText("key", key)
        .SetText("description", description)
        .SetText("value", value)
        .Write();
  });
}

void APMUnregisterApplication(uint32_t application) {
  Guard([&] { Record("APMUnregisterApplication").Set("application", application).Write(); });
}

uint32_t APMRegisterModule(const char* title) {
  return Guard(0u, [&] {
    const uint32_t module = Registry::Get().AddModule(Text(title));
    Record("APMRegisterModule").SetText("title", title).Set("result", module).Write();
    return module;
  });
}

void APMUnregisterModule(uint32_t module) {
  Guard([&] {
    // Recorded first, while the title is still known.
    Record("APMUnregisterModule").SetModule(module).Write();
    Registry::Get().RemoveModule(module);
  });
}

void APMRegisterFilterValue(uint32_t module, const char* key, const char* value) {
  Guard([&] {
    Record("APMRegisterFilterValue")
        .SetModule(module)
        .SetText("key", key)
        .SetText("value", value)
        .Write();
  });
}

void APMModuleRegisterEvent(uint32_t module, uint32_t event, const char* name, const char* schema) {
  Guard([&] {
    Registry::Get().AddEvent(module, event, Text(name));
    Record("APMModuleRegisterEvent")
        .SetModule(module)
        .SetEvent(module, event)
        .SetText("name", name)
        .SetText("schema", schema)
        .Write();
  });
}

uint32_t APMRegisterCounter(uint32_t module, const char* name, const char* unit) {
  return Guard(0u, [&] {
    const uint32_t counter = Registry::Get().AddCounter();
    Record("APMRegisterCounter")
        .SetModule(module)
        .SetText("name", name)
        .SetText("unit", unit)
        .Set("result", counter)
        .Write();
    return counter;
  });
}

void APMUpdateCounterAttributes(uint32_t counter, const char* attributes) {
  Guard([&] {
    Record("APMUpdateCounterAttributes")
        .Set("counter", counter)
        .SetText("attributes", attributes)
        .Write();
  });
}

void APMUnregisterCounter(uint32_t counter) {
  Guard([&] { Record("APMUnregisterCounter").Set("counter", counter).Write(); });
}

uint32_t APMGetCurrentApplication(void) {
  return Guard(0u, [&] {
    const auto bound = ApmRecorder::ThreadContextOrFresh();
    const uint32_t application = bound ? bound->application : 0;
    Record("APMGetCurrentApplication").Set("result", application).Write();
    return application;
  });
}

void APMCreateContext(uint32_t application) {
  Guard([&] {
    ApmRecorder::SetThreadContext(ApmRecorder::FreshContext(application));
    Record("APMCreateContext").Set("application", application).Write();
  });
}

int APMGetContext(ApmContext* context) {
  return Guard(0, [&] {
    const int found = CopyContext(ApmRecorder::ThreadContextOrFresh(), context);
    Record("APMGetContext").Set("result", found).Write();
    return found;
  });
}

void APMAttachContext(uint32_t application, const ApmContext* context) {
  Guard([&] {
    if (context) ApmRecorder::SetThreadContext(BoundContext{*context, application});
    Record("APMAttachContext").Set("application", application).Write();
  });
}

void APMReleaseContext(void) {
  Guard([&] {
    Record("APMReleaseContext").Write();
    ApmRecorder::SetThreadContext(std::nullopt);
  });
}

int APMGetSyncMark(ApmSyncMark* mark) {
  return Guard(0, [&] { return RecordNewSyncMark(Record("APMGetSyncMark"), mark); });
}

void APMSetSyncMark(const ApmSyncMark* mark) {
  Guard([&] { RecordSyncMark(Record("APMSetSyncMark"), mark); });
}

int APMHasActiveContext(uint8_t level) {
  return Guard(0, [&] {
    const int active = ApmRecorder::ThreadContextOrFresh() ? 1 : 0;
    Record("APMHasActiveContext").Set("level", level).Set("result", active).Write();
    return active;
  });
}

void APMReport(uint32_t module, uint8_t level, const char* text) {
  Guard([&] {
    Record record("APMReport");
    AddReport(record, module, level).SetText("text", text).Write();
  });
}

void APMReportValue(uint32_t module, uint8_t level, const char* key, int64_t value) {
  Guard([&] {
    Record record("APMReportValue");
    AddReport(record, module, level).SetText("key", key).Set("value", value).Write();
  });
}

void APMReportContent(uint32_t module, uint8_t level, const void* data, uint32_t size) {
  Guard([&] {
    Record record("APMReportContent");
    AddReport(record, module, level)
        .Set("size", size)
        .SetHex("data", data, data ? size : 0)
        .Write();
  });
}

void APMReportFileHandle(uint32_t module, uint8_t level, int fd) {
  Guard([&] {
    Record record("APMReportFileHandle");
    AddReport(record, module, level).Set("fd", fd).Write();
  });
}

int APMIsConnected(void) {
  return Guard(0, [&] {
    const int connected = ApmRecorder::Journal::Get().IsOpen() ? 1 : 0;
    Record("APMIsConnected").Set("result", connected).Write();
    return connected;
  });
}

void APMEvent(uint32_t module, uint32_t event, uint8_t level, uint8_t kind) {
  Guard([&] { EventRecord("APMEvent", module, event, level, kind).Write(); });
}

void APMEventStr(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text) {
  Guard([&] {
    EventRecord("APMEventStr", module, event, level, kind).SetText("text", text).Write();
  });
}

void APMEventArgs(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                  const uint8_t* types, const int64_t* values, uint32_t size) {
  Guard([&] {
    EventRecord("APMEventArgs", module, event, level, kind)
        .SetArgs(count, types, values, size)
        .Write();
  });
}

void APMTimeEventArgs(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                      uint8_t count, const uint8_t* types, const int64_t* values, uint32_t size) {
  Guard([&] {
    EventRecord("APMTimeEventArgs", module, event, level, kind)
        .Set("eventTime", time)
        .SetArgs(count, types, values, size)
        .Write();
  });
}

ApmParamBlock* APMParamInit(void) {
  return Guard(static_cast<ApmParamBlock*>(nullptr), [&] {
    auto* block = new ApmParamBlock{++last_param_block, {}};
    Record("APMParamInit").Set("block", block->id).Write();
    return block;
  });
}

void APMParamAdd32(ApmParamBlock* block, int32_t value) {
  Guard([&] {
    if (block) block->values.emplace_back(int64_t{value});
    Record("APMParamAdd32").Set("block", block ? block->id : 0).Set("value", value).Write();
  });
}

void APMParamAdd64(ApmParamBlock* block, int64_t value) {
  Guard([&] {
    if (block) block->values.emplace_back(value);
    Record("APMParamAdd64").Set("block", block ? block->id : 0).Set("value", value).Write();
  });
}

void APMParamAddString(ApmParamBlock* block, const char* text) {
  Guard([&] {
    if (block) block->values.emplace_back(Text(text));
    Record("APMParamAddString")
        .Set("block", block ? block->id : 0)
        .SetText("value", text ? text : "")
        .Write();
  });
}

void APMParamFree(ApmParamBlock* block) {
  Guard([&] { Record("APMParamFree").Set("block", block ? block->id : 0).Write(); });
  delete block;
}

void APMEventParam(uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                   const ApmParamBlock* block) {
  Guard([&] { EventRecord("APMEventParam", module, event, level, kind).SetParams(block).Write(); });
}

void APMTimeEventParam(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                       const ApmParamBlock* block) {
  Guard([&] {
    EventRecord("APMTimeEventParam", module, event, level, kind)
        .Set("eventTime", time)
        .SetParams(block)
        .Write();
  });
}

uint64_t APMTimeGet(void) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t time =
      static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
  Guard([&] { Record("APMTimeGet").Set("result", time).Write(); });
  return time;
}

uint32_t APMTimeDiffMS(uint64_t from, uint64_t to) {
  const auto milliseconds =
      static_cast<uint32_t>(std::min<uint64_t>(to > from ? (to - from) / 1000 : 0, UINT32_MAX));
  Guard([&] {
    Record("APMTimeDiffMS").Set("from", from).Set("to", to).Set("result", milliseconds).Write();
  });
  return milliseconds;
}

int APMIsCompatible(uint32_t size, char* buffer) {
  if (buffer && size > 0) {
    const std::size_t length = std::min<std::size_t>(kVersion.size(), size - 1);
    std::memcpy(buffer, kVersion.data(), length);
    buffer[length] = '\0';
  }
  Guard([&] { Record("APMIsCompatible").Set("size", size).Set("result", 1).Write(); });
  return 1;
}

int APMDetachThread(uint64_t* token) {
  if (token) *token = 0;
  return Guard(0, [&] {
    const auto bound = ApmRecorder::ThreadContext();
    const uint64_t held = bound ? ApmRecorder::HoldContext(*bound) : 0;
    Record("APMDetachThread").Set("token", held).Set("result", held ? 1 : 0).Write();
    ApmRecorder::SetThreadContext(std::nullopt);
    if (token) *token = held;
    return held ? 1 : 0;
  });
}

void APMAttachThread(uint64_t token) {
  Guard([&] {
    if (const auto bound = ApmRecorder::ReleaseHeldContext(token))
      ApmRecorder::SetThreadContext(bound);
    Record("APMAttachThread").Set("token", token).Write();
  });
}

bool APMGetApplicationLogLevel(uint32_t application, uint8_t level) {
  const bool logged = ApmRecorder::Settings::Get().active;
  Guard([&] {
    Record("APMGetApplicationLogLevel")
        .Set("application", application)
        .Set("level", level)
        .Set("result", logged ? 1 : 0)
        .Write();
  });
  return logged;
}

uint32_t APMTxGetCurrentApplication(ApmTx tx) {
  return Guard(0u, [&] {
    const auto held = ApmRecorder::HeldContext(tx);
    const uint32_t application = held ? held->application : 0;
    TxRecord("APMTxGetCurrentApplication", tx).Set("result", application).Write();
    return application;
  });
}

ApmTx APMTxCreateContext(uint32_t application) {
  return Guard(ApmTx{0}, [&] {
    const ApmTx tx = ApmRecorder::HoldContext(ApmRecorder::FreshContext(application));
    TxRecord("APMTxCreateContext", tx).Set("application", application).Set("result", tx).Write();
    return tx;
  });
}

int APMTxGetContext(ApmTx tx, ApmContext* context) {
  return Guard(0, [&] {
    const int found = CopyContext(ApmRecorder::HeldContext(tx), context);
    TxRecord("APMTxGetContext", tx).Set("result", found).Write();
    return found;
  });
}

ApmTx APMTxAttachContext(uint32_t application, const ApmContext* context) {
  return Guard(ApmTx{0}, [&] {
    const ApmTx tx = context ? ApmRecorder::HoldContext(BoundContext{*context, application}) : 0;
    TxRecord("APMTxAttachContext", tx).Set("application", application).Set("result", tx).Write();
    return tx;
  });
}

void APMTxReleaseContext(ApmTx tx) {
  Guard([&] {
    TxRecord("APMTxReleaseContext", tx).Write();
    ApmRecorder::ReleaseHeldContext(tx);
  });
}

int APMTxGetSyncMark(ApmTx tx, ApmSyncMark* mark) {
  return Guard(0, [&] { return RecordNewSyncMark(TxRecord("APMTxGetSyncMark", tx), mark); });
}

void APMTxSetSyncMark(ApmTx tx, const ApmSyncMark* mark) {
  Guard([&] { RecordSyncMark(TxRecord("APMTxSetSyncMark", tx), mark); });
}

int APMTxHasActiveContext(ApmTx tx, uint8_t level) {
  return Guard(0, [&] {
    const int active = ApmRecorder::HeldContext(tx) ? 1 : 0;
    TxRecord("APMTxHasActiveContext", tx).Set("level", level).Set("result", active).Write();
    return active;
  });
}

void APMTxFlush(ApmTx tx) {
  Guard([&] { TxRecord("APMTxFlush", tx).Write(); });
}

void APMTxEvent(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind) {
  Guard([&] {
    Record record = TxRecord("APMTxEvent", tx);
    AddEvent(record, module, event, level, kind).Write();
  });
}

void APMTxEventStr(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                   const char* text) {
  Guard([&] {
    Record record = TxRecord("APMTxEventStr", tx);
    AddEvent(record, module, event, level, kind).SetText("text", text).Write();
  });
}

void APMTxEventArgs(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                    uint8_t count, const uint8_t* types, const int64_t* values, uint32_t size) {
  Guard([&] {
    Record record = TxRecord("APMTxEventArgs", tx);
    AddEvent(record, module, event, level, kind).SetArgs(count, types, values, size).Write();
  });
}

void APMTxEventParam(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                     const ApmParamBlock* block) {
  Guard([&] {
    Record record = TxRecord("APMTxEventParam", tx);
    AddEvent(record, module, event, level, kind).SetParams(block).Write();
  });
}

void APMTxReport(ApmTx tx, uint32_t module, uint8_t level, const char* text) {
  Guard([&] {
    Record record = TxRecord("APMTxReport", tx);
    AddReport(record, module, level).SetText("text", text).Write();
  });
}

void APMTxReportValue(ApmTx tx, uint32_t module, uint8_t level, const char* key, int64_t value) {
  Guard([&] {
    Record record = TxRecord("APMTxReportValue", tx);
    AddReport(record, module, level).SetText("key", key).Set("value", value).Write();
  });
}

}  // extern "C"
