// Critical sections: re-entrant per thread, 40 bytes like their home layout,
// because the host's request status record begins with one.
#pragma once

#include "com/types.h"

struct CRITICAL_SECTION {
  alignas(8) unsigned char opaque[40];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

// The spin count is accepted and ignored: the mutex spins adaptively.
BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* cs, DWORD spin_count);
void InitializeCriticalSection(CRITICAL_SECTION* cs);
BOOL InitializeCriticalSectionEx(CRITICAL_SECTION* cs, DWORD spin_count, DWORD flags);
void EnterCriticalSection(CRITICAL_SECTION* cs);
// TRUE when the caller now holds the section (also when it already did).
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);

// Holds a critical section for a scope.
class CriticalSectionLock {
 public:
  explicit CriticalSectionLock(CRITICAL_SECTION* cs) : cs_(cs) { EnterCriticalSection(cs_); }
  ~CriticalSectionLock() { LeaveCriticalSection(cs_); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

 private:
  CRITICAL_SECTION* cs_;
};
