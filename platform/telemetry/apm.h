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

// The entry points, one row each in slot order:
//   X(slot, result type, name, (parameters), (arguments))
// Expanded by APM_DECLARE_ENTRY_POINT below into the C declarations; the
// system's loader expands it into its slot table.
#define APM_ENTRY_POINTS(X)                                                                        \
  /* Connects to a collector at `address`; recorded only. */                                       \
  X(0, void, APMConnect, (const char* address), (address))                                         \
  /* Recorded only. */                                                                             \
  X(1, void, APMDisconnect, (void), ())                                                            \
  /* Registers an application; its handle (2, 3, ... in order). */                                 \
  X(2, uint32_t, APMRegisterApplication, (const char* name), (name))                               \
  /* Declares a property of an application. */                                                     \
  X(3, void, APMRegisterApplicationProperty,                                                       \
    (uint32_t application, const char* key, const char* description),                              \
    (application, key, description))                                                               \
  /* Sets a value of an application, such as "apm:mvklibVersion". */                               \
  X(4, void, APMRegisterApplicationValue,                                                          \
    (uint32_t application, const char* key, const char* description, const char* value),           \
    (application, key, description, value))                                                        \
  /* Recorded only. */                                                                             \
  X(5, void, APMUnregisterApplication, (uint32_t application), (application))                      \
  /* Registers a module, such as "Zirk Application"; its id (1, 2, ... in */                       \
  /* order), under which its events are registered and sent. */                                    \
  X(6, uint32_t, APMRegisterModule, (const char* title), (title))                                  \
  /* Forgets the module and its events. */                                                         \
  X(7, void, APMUnregisterModule, (uint32_t module), (module))                                     \
  /* A key and value by which a module's events can be filtered. */                                \
  X(8, void, APMRegisterFilterValue, (uint32_t module, const char* key, const char* value),        \
    (module, key, value))                                                                          \
  /* Names event `event` of a module. `schema` (or null for none) lists the */                     \
  /* parameter names, separated by ";", each optionally annotated, as in */                        \
  /* "appview{ovt:reference}". */                                                                  \
  X(9, void, APMModuleRegisterEvent,                                                               \
    (uint32_t module, uint32_t event, const char* name, const char* schema),                       \
    (module, event, name, schema))                                                                 \
  /* Registers a counter of a module; its id (1, 2, ... in order). */                              \
  X(10, uint32_t, APMRegisterCounter, (uint32_t module, const char* name, const char* unit),       \
    (module, name, unit))                                                                          \
  /* Recorded only. */                                                                             \
  X(11, void, APMUpdateCounterAttributes, (uint32_t counter, const char* attributes),              \
    (counter, attributes))                                                                         \
  /* Recorded only. */                                                                             \
  X(12, void, APMUnregisterCounter, (uint32_t counter), (counter))                                 \
  /* The application of the calling thread's context; 0 when it has none. */                       \
  X(13, uint32_t, APMGetCurrentApplication, (void), ())                                            \
  /* Gives the calling thread a fresh context of `application`. */                                 \
  X(14, void, APMCreateContext, (uint32_t application), (application))                             \
  /* Non-zero when the calling thread has a context, which is copied to */                         \
  /* `context`; otherwise 0 and `context` is cleared. */                                           \
  X(15, int, APMGetContext, (ApmContext * context), (context))                                     \
  /* Makes `context` (taken from another thread) the calling thread's. */                          \
  X(16, void, APMAttachContext, (uint32_t application, const ApmContext* context),                 \
    (application, context))                                                                        \
  /* The calling thread drops its context. */                                                      \
  X(17, void, APMReleaseContext, (void), ())                                                       \
  /* Records a new sync mark into `mark` (values 1, 2, ...); non-zero. */                          \
  X(18, int, APMGetSyncMark, (ApmSyncMark * mark), (mark))                                         \
  /* Continues the timeline of `mark` in the calling thread. */                                    \
  X(19, void, APMSetSyncMark, (const ApmSyncMark* mark), (mark))                                   \
  /* Non-zero when events at `level` are wanted from the calling thread: */                        \
  /* when it has a context. */                                                                     \
  X(20, int, APMHasActiveContext, (uint8_t level), (level))                                        \
  /* A free text. */                                                                               \
  X(21, void, APMReport, (uint32_t module, uint8_t level, const char* text),                       \
    (module, level, text))                                                                         \
  /* A named number. */                                                                            \
  X(22, void, APMReportValue, (uint32_t module, uint8_t level, const char* key, int64_t value),    \
    (module, level, key, value))                                                                   \
  /* `size` bytes of content, recorded as hex digits. */                                           \
  X(23, void, APMReportContent, (uint32_t module, uint8_t level, const void* data, uint32_t size), \
    (module, level, data, size))                                                                   \
  /* Names an open file; only the descriptor is recorded. */                                       \
  X(24, void, APMReportFileHandle, (uint32_t module, uint8_t level, int fd), (module, level, fd))  \
  /* Non-zero when calls are recorded (OVT_TELEMETRY_FILE opened). */                              \
  X(25, int, APMIsConnected, (void), ())                                                           \
  /* An event without parameters. */                                                               \
  X(26, void, APMEvent, (uint32_t module, uint32_t event, uint8_t level, uint8_t kind),            \
    (module, event, level, kind))                                                                  \
  /* An event with one text. */                                                                    \
  X(27, void, APMEventStr,                                                                         \
    (uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text),              \
    (module, event, level, kind, text))                                                            \
  /* An event with `count` 64-bit values, their type codes (one byte each; */                      \
  /* the engine sends 2) and their size in bytes (8 * count). Only as many */                      \
  /* values as `size` covers are read. */                                                          \
  X(28, void, APMEventArgs,                                                                        \
    (uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,                  \
     const uint8_t* types, const int64_t* values, uint32_t size),                                  \
    (module, event, level, kind, count, types, values, size))                                      \
  /* APMEventArgs that happened at `time` (from APMTimeGet). */                                    \
  X(29, void, APMTimeEventArgs,                                                                    \
    (uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,   \
     const uint8_t* types, const int64_t* values, uint32_t size),                                  \
    (time, module, event, level, kind, count, types, values, size))                                \
  /* A new, empty parameter block; null only when out of memory. */                                \
  X(30, ApmParamBlock*, APMParamInit, (void), ())                                                  \
  /* Add a number. */                                                                              \
  X(31, void, APMParamAdd32, (ApmParamBlock * block, int32_t value), (block, value))               \
  X(32, void, APMParamAdd64, (ApmParamBlock * block, int64_t value), (block, value))               \
  /* A null text is added as the empty text. */                                                    \
  X(33, void, APMParamAddString, (ApmParamBlock * block, const char* text), (block, text))         \
  /* Frees the block. */                                                                           \
  X(34, void, APMParamFree, (ApmParamBlock * block), (block))                                      \
  /* An event with the parameters of `block`, which stays the caller's. */                         \
  X(35, void, APMEventParam,                                                                       \
    (uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const ApmParamBlock* block),    \
    (module, event, level, kind, block))                                                           \
  /* APMEventParam that happened at `time` (from APMTimeGet). */                                   \
  X(36, void, APMTimeEventParam,                                                                   \
    (uint64_t time, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,                  \
     const ApmParamBlock* block),                                                                  \
    (time, module, event, level, kind, block))                                                     \
  /* A monotonic time in microseconds. */                                                          \
  X(37, uint64_t, APMTimeGet, (void), ())                                                          \
  /* Milliseconds from `from` to `to` (APMTimeGet values); 0 when `to` is */                       \
  /* earlier. */                                                                                   \
  X(38, uint32_t, APMTimeDiffMS, (uint64_t from, uint64_t to), (from, to))                         \
  /* Copies the library's version text into `buffer` (at most `size` bytes, */                     \
  /* always terminated) and returns non-zero: the library is compatible. */                        \
  X(39, int, APMIsCompatible, (uint32_t size, char* buffer), (size, buffer))                       \
  /* Takes the calling thread's context away and gives a token for */                              \
  /* APMAttachThread in `token`; non-zero when the thread had a context, */                        \
  /* otherwise 0 with `token` 0. */                                                                \
  X(40, int, APMDetachThread, (uint64_t * token), (token))                                         \
  /* Gives the calling thread the context detached under `token`. */                               \
  X(41, void, APMAttachThread, (uint64_t token), (token))                                          \
  /* Whether events at `level` are logged for `application`: true unless */                        \
  /* OVT_TELEMETRY_ACTIVE is "0". */                                                               \
  X(42, bool, APMGetApplicationLogLevel, (uint32_t application, uint8_t level),                    \
    (application, level))                                                                          \
  /* The Tx entry points act on a context held apart from any thread; their */                     \
  /* lines carry its handle as "tx" and, while held, the context as "txContext". */                \
  /* The application of a held context; 0 for an unknown one. */                                   \
  X(43, uint32_t, APMTxGetCurrentApplication, (ApmTx tx), (tx))                                    \
  /* Holds a fresh context of `application`. */                                                    \
  X(44, ApmTx, APMTxCreateContext, (uint32_t application), (application))                          \
  /* Like APMGetContext, for a held context. */                                                    \
  X(45, int, APMTxGetContext, (ApmTx tx, ApmContext * context), (tx, context))                     \
  /* Holds `context` (taken from elsewhere); 0 for a null context. */                              \
  X(46, ApmTx, APMTxAttachContext, (uint32_t application, const ApmContext* context),              \
    (application, context))                                                                        \
  /* Forgets a held context. */                                                                    \
  X(47, void, APMTxReleaseContext, (ApmTx tx), (tx))                                               \
  /* APMGetSyncMark and APMSetSyncMark for a held context. */                                      \
  X(48, int, APMTxGetSyncMark, (ApmTx tx, ApmSyncMark * mark), (tx, mark))                         \
  X(49, void, APMTxSetSyncMark, (ApmTx tx, const ApmSyncMark* mark), (tx, mark))                   \
  /* Non-zero when `tx` is a held context. */                                                      \
  X(50, int, APMTxHasActiveContext, (ApmTx tx, uint8_t level), (tx, level))                        \
  /* Recorded only. */                                                                             \
  X(51, void, APMTxFlush, (ApmTx tx), (tx))                                                        \
  /* The events and reports above, in a held context. */                                           \
  X(52, void, APMTxEvent,                                                                          \
    (ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind),                      \
    (tx, module, event, level, kind))                                                              \
  X(53, void, APMTxEventStr,                                                                       \
    (ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, const char* text),    \
    (tx, module, event, level, kind, text))                                                        \
  X(54, void, APMTxEventArgs,                                                                      \
    (ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind, uint8_t count,        \
     const uint8_t* types, const int64_t* values, uint32_t size),                                  \
    (tx, module, event, level, kind, count, types, values, size))                                  \
  X(55, void, APMTxEventParam,                                                                     \
    (ApmTx tx, uint32_t module, uint32_t event, uint8_t level, uint8_t kind,                       \
     const ApmParamBlock* block),                                                                  \
    (tx, module, event, level, kind, block))                                                       \
  X(56, void, APMTxReport, (ApmTx tx, uint32_t module, uint8_t level, const char* text),           \
    (tx, module, level, text))                                                                     \
  X(57, void, APMTxReportValue,                                                                    \
    (ApmTx tx, uint32_t module, uint8_t level, const char* key, int64_t value),                    \
    (tx, module, level, key, value))

// Row expanders for APM_ENTRY_POINTS: the declaration, and the name as a
// string literal followed by a comma (for a table of names).
#define APM_DECLARE_ENTRY_POINT(slot, Result, Name, Params, Args) Result Name Params;
#define APM_ENTRY_POINT_NAME(slot, Result, Name, Params, Args) #Name,

APM_ENTRY_POINTS(APM_DECLARE_ENTRY_POINT)

#ifdef __cplusplus
}
#endif
