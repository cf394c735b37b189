// The telemetry library's entry points (libmorvik64.so), in the order of the
// engine's slot table. The system never links the library: its loader opens
// it by name, looks each entry point up with dlsym and takes the parameter
// and result types from these declarations.
//
// This library records: every call appends one JSON line to the file named by
// the environment variable OVT_TELEMETRY_FILE (created when missing, opened
// for appending, one write(2) per line so lines of concurrent threads never
// mix). A line holds "call" (the entry point), "thread" (kernel thread id),
// "time" (microseconds since the Unix epoch), "context" (the calling thread's
// context as 32 hex digits, when it has one), the arguments under their
// parameter names ("moduleTitle" and "eventName" added where the module and
// event were registered) and "result" for entry points with a result. Null
// texts are recorded as null, except in parameter blocks.
// Without OVT_TELEMETRY_FILE nothing is written; every call still answers as
// described.
//
// Contexts: a context (16 bytes: process id, then a serial number, both
// little-endian 64-bit) ties events to one unit of work of an application.
// Each thread has at most one. Unless OVT_TELEMETRY_ACTIVE is "0", a thread
// without one gets a fresh context of the process's own application (handle
// 1) the first time it asks APMHasActiveContext, APMGetContext or
// APMGetCurrentApplication; with "0", only the contexts that a thread creates
// or attaches exist.
//
// Levels, kinds and counts are 8-bit. Kinds used by the engine: 0 single
// event, 1 begin, 2 end, 16 error (with the failure text). All calls are
// thread-safe, and none fails or throws.
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A telemetry context as it travels between threads and processes.
typedef struct ApmContext {
  uint8_t bytes[16];
} ApmContext;

// Links the timelines of two threads: one records it, the other sets it.
typedef struct ApmSyncMark {
  uint64_t value;
} ApmSyncMark;

// The parameters of one event, in the order of the event's schema.
typedef struct ApmParamBlock ApmParamBlock;

// A context held apart from any thread (the Tx entry points); 0 is none.
typedef uint64_t ApmTx;

// 0: connects to a collector at `address`; recorded only.
void APMConnect(const char* address);
// 1: recorded only.
void APMDisconnect(void);
// 2: registers an application; its handle (2, 3, ... in order).
uint32_t APMRegisterApplication(const char* name);
// 3: declares a property of an application.
void APMRegisterApplicationProperty(uint32_t application, const char* key, const char* description);
// 4: sets a value of an application, such as "apm:mvklibVersion".
void APMRegisterApplicationValue(uint32_t application, const char* key, const char* description,
                                 const char* value);
// 5: recorded only.
void APMUnregisterApplication(uint32_t application);
// 6: registers a module, such as "Zirk Application"; its id (1, 2, ... in
// order), under which its events are registered and sent.
uint32_t APMRegisterModule(const char* title);
// 7: forgets the module and its events.
void APMUnregisterModule(uint32_t module);
// 8: a key and value by which a module's events can be filtered.
void APMRegisterFilterValue(uint32_t module, const char* key, const char* value);
// 9: names event `event` of a module. `schema` (or null for none) lists the
// parameter names, separated by ";", each optionally annotated, as in
// "appview{ovt:reference}".
void APMModuleRegisterEvent(uint32_t module, uint32_t event, const char* name, const char* schema);
// 10: registers a counter of a module; its id (1, 2, ... in order).
uint32_t APMRegisterCounter(uint32_t module, const char* name, const char* unit);
// 11: recorded only.
void APMUpdateCounterAttributes(uint32_t counter, const char* attributes);
// 12: recorded only.
void APMUnregisterCounter(uint32_t counter);
// 13: the application of the calling thread's context; 0 when it has none.
uint32_t APMGetCurrentApplication(void);
// 14: gives the calling thread a fresh context of `application`.
void APMCreateContext(uint32_t application);
// 15: non-zero when the calling thread has a context, which is copied to
// `context`; otherwise 0 and `context` is cleared.
int APMGetContext(ApmContext* context);
// 16: makes `context` (taken from another thread) the calling thread's.
void APMAttachContext(uint32_t application, const ApmContext* context);
// 17: the calling thread drops its context.
void APMReleaseContext(void);
// 18: records a new sync mark into `mark` (values 1, 2, ...); non-zero.
int APMGetSyncMark(ApmSyncMark* mark);
// 19: continues the timeline of `mark` in the calling thread.
void APMSetSyncMark(const ApmSyncMark* mark);
// 20: non-zero when events at `level` are wanted from the calling thread:
// when it has a context.
int APMHasActiveContext(uint8_t level);
// 21: a free text.
void APMReport(uint32_t module, uint8_t level, const char* text);
// 22: a named number.
void APMReportValue(uint32_t module, uint8_t level, const char* key, int64_t value);
// 23: `size` bytes of content, recorded as hex digits.
void APMReportContent(uint32_t module, uint8_t level, const void* data, uint32_t size);
// 24: names an open file; only the descriptor is recorded.
void APMReportFileHandle(uint32_t module, uint8_t level, int fd);
// 25: non-zero when calls are recorded (OVT_TELEMETRY_FILE opened).
int APMIsConnected(void);
// 26: an event without parameters.
void APMEvent(uint32_t module, uint32_t event, uint8_t level, uint8_t kind);
// 27: an event with one text.
void APMEventStr(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text);
// 28: an event with `count` 64-bit values, their type codes (one byte each;
// the engine sends 2) and their size in bytes (8 * count). Only as many
// values as `size` covers are read.
void APMEventArgs(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                  const uint8_t* types, const int64_t* values, uint32_t size);
// 29: APMEventArgs that happened at `time` (from APMTimeGet).
void APMTimeEventArgs(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                      uint8_t count, const uint8_t* types, const int64_t* values, uint32_t size);
// 30: a new, empty parameter block; null only when out of memory.
ApmParamBlock* APMParamInit(void);
// 31, 32: add a number.
void APMParamAdd32(ApmParamBlock* block, int32_t value);
void APMParamAdd64(ApmParamBlock* block, int64_t value);
// 33: a null text is added as the empty text.
void APMParamAddString(ApmParamBlock* block, const char* text);
// 34: frees the block.
void APMParamFree(ApmParamBlock* block);
// 35: an event with the parameters of `block`, which stays the caller's.
void APMEventParam(uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const ApmParamBlock* block);
// 36: APMEventParam that happened at `time` (from APMTimeGet).
void APMTimeEventParam(uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                       const ApmParamBlock* block);
// 37: a monotonic time in microseconds.
uint64_t APMTimeGet(void);
// 38: milliseconds from `from` to `to` (APMTimeGet values); 0 when `to` is
// earlier.
uint32_t APMTimeDiffMS(uint64_t from, uint64_t to);
// 39: copies the library's version text into `buffer` (at most `size` bytes,
// always terminated) and returns non-zero: the library is compatible.
int APMIsCompatible(uint32_t size, char* buffer);
// 40: takes the calling thread's context away and gives a token for
// APMAttachThread in `token`; non-zero when the thread had a context,
// otherwise 0 with `token` 0.
int APMDetachThread(uint64_t* token);
// 41: gives the calling thread the context detached under `token`.
void APMAttachThread(uint64_t token);
// 42: whether events at `level` are logged for `application`: true unless
// OVT_TELEMETRY_ACTIVE is "0".
bool APMGetApplicationLogLevel(uint32_t application, uint8_t level);
// The Tx entry points act on a context held apart from any thread; their
// lines carry its handle as "tx" and, while held, the context as "txContext".
// 43: the application of a held context; 0 for an unknown one.
uint32_t APMTxGetCurrentApplication(ApmTx tx);
// 44: holds a fresh context of `application`.
ApmTx APMTxCreateContext(uint32_t application);
// 45: like APMGetContext, for a held context.
int APMTxGetContext(ApmTx tx, ApmContext* context);
// 46: holds `context` (taken from elsewhere); 0 for a null context.
ApmTx APMTxAttachContext(uint32_t application, const ApmContext* context);
// 47: forgets a held context.
void APMTxReleaseContext(ApmTx tx);
// 48, 49: APMGetSyncMark and APMSetSyncMark for a held context.
int APMTxGetSyncMark(ApmTx tx, ApmSyncMark* mark);
void APMTxSetSyncMark(ApmTx tx, const ApmSyncMark* mark);
// 50: non-zero when `tx` is a held context.
int APMTxHasActiveContext(ApmTx tx, uint8_t level);
// 51: recorded only.
void APMTxFlush(ApmTx tx);
// 52 to 57: the events and reports above, in a held context.
void APMTxEvent(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind);
void APMTxEventStr(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text);
void APMTxEventArgs(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,
                    const uint8_t* types, const int64_t* values, uint32_t size);
void APMTxEventParam(ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,
                     const ApmParamBlock* block);
void APMTxReport(ApmTx tx, uint32_t module, uint8_t level, const char* text);
void APMTxReportValue(ApmTx tx, uint32_t module, uint8_t level, const char* key, int64_t value);

#ifdef __cplusplus
}
#endif
