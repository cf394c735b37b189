// The telemetry library's entry points as the system calls them.
//
// The library (libmorvik64.so) is optional and never linked: a server without
// it must run exactly as one with it. Each entry point is bound on its first
// call: the library is opened once per process through the library search
// path (and never closed), the entry point is looked up by name, and when the
// library or the entry point is missing a harmless substitute takes its place:
//   - entry points without a result do nothing;
//   - those answering a number, handle, pointer or boolean answer 0, null or
//     false;
//   - APMGetContext clears its output and APMDetachThread zeroes its token;
//     both answer 0;
//   - APMIsCompatible writes "The library could not be loaded or is too old."
//     (cut to the buffer, always terminated) and answers 0;
//   - APMTimeEventArgs and APMTimeEventParam send the untimed event, without
//     the time.
// The first APMRegisterApplication that yields a handle also registers the
// application value "apm:mvklibVersion" = "25.0.86" with it.
//
// The contracts are those of telemetry/apm.h, whose names these mirror in
// namespace apm: the library's own C symbols stay apart, and each system
// library (which links this with hidden visibility) binds its own table.
// All entry points are thread-safe and are called without any lock of the
// system.
#pragma once

#include "telemetry/apm.h"

#include <string>

namespace apm {

void APMConnect(const char* address);
void APMDisconnect();
uint32_t APMRegisterApplication(const char* name);
void APMRegisterApplicationProperty(uint32_t application, const char* key, const char* description);
void APMRegisterApplicationValue(uint32_t application, const char* key, const char* description,
                                 const char* value);
void APMUnregisterApplication(uint32_t application);
uint32_t APMRegisterModule(const char* title);
void APMUnregisterModule(uint32_t module);
void APMRegisterFilterValue(uint32_t module, const char* key, const char* value);
void APMModuleRegisterEvent(uint32_t module, uint32_t event, const char* name, const char* schema);
uint32_t APMRegisterCounter(uint32_t module, const char* name, const char* unit);
void APMUpdateCounterAttributes(uint32_t counter, const char* attributes);
void APMUnregisterCounter(uint32_t counter);
uint32_t APMGetCurrentApplication();
void APMCreateContext(uint32_t application);
int APMGetContext(ApmContext* context);
void APMAttachContext(uint32_t application, const ApmContext* context);
void APMReleaseContext();
int APMGetSyncMark(ApmSyncMark* mark);
void APMSetSyncMark(const ApmSyncMark* mark);
int APMHasActiveContext(uint8_t level);
void APMReport(uint32_t module, uint8_t level, const char* text);
void APMReportValue(uint32_t module, uint8_t level, const char* key, int64_t value);
void APMReportContent(uint32_t module, uint8_t level, const void* data, uint32_t size);
void APMReportFileHandle(uint32_t module, uint8_t level, int fd);
int APMIsConnected();
void APMEvent(uint32_t module, uint32_t event, uint8_t level, uint8_t kind);
void APMEventStr(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text);
void APMEventArgs(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                  const uint8_t* types, const int64_t* values, uint32_t size);
void APMTimeEventArgs(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                      uint8_t count, const uint8_t* types, const int64_t* values, uint32_t size);
ApmParamBlock* APMParamInit();
void APMParamAdd32(ApmParamBlock* block, int32_t value);
void APMParamAdd64(ApmParamBlock* block, int64_t value);
void APMParamAddString(ApmParamBlock* block, const char* text);
void APMParamFree(ApmParamBlock* block);
void APMEventParam(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const ApmParamBlock* block);
void APMTimeEventParam(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                       const ApmParamBlock* block);
uint64_t APMTimeGet();
uint32_t APMTimeDiffMS(uint64_t from, uint64_t to);
int APMIsCompatible(uint32_t size, char* buffer);
int APMDetachThread(uint64_t* token);
void APMAttachThread(uint64_t token);
bool APMGetApplicationLogLevel(uint32_t application, uint8_t level);
uint32_t APMTxGetCurrentApplication(ApmTx tx);
ApmTx APMTxCreateContext(uint32_t application);
int APMTxGetContext(ApmTx tx, ApmContext* context);
ApmTx APMTxAttachContext(uint32_t application, const ApmContext* context);
void APMTxReleaseContext(ApmTx tx);
int APMTxGetSyncMark(ApmTx tx, ApmSyncMark* mark);
void APMTxSetSyncMark(ApmTx tx, const ApmSyncMark* mark);
int APMTxHasActiveContext(ApmTx tx, uint8_t level);
void APMTxFlush(ApmTx tx);
void APMTxEvent(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind);
void APMTxEventStr(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text);
void APMTxEventArgs(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                    const uint8_t* types, const int64_t* values, uint32_t size);
void APMTxEventParam(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                     const ApmParamBlock* block);
void APMTxReport(ApmTx tx, uint32_t module, uint8_t level, const char* text);
void APMTxReportValue(ApmTx tx, uint32_t module, uint8_t level, const char* key, int64_t value);

// Tests only: opens `library` (a path, or a file name looked up along the
// library search path) in place of libmorvik64.so. Takes effect only before
// the first call of any entry point.
void SetLibraryForTesting(std::string library);

}  // namespace apm
