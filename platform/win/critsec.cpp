/*
 * Implements critical sections as recursive pthread mutexes built directly inside the caller's
 * CRITICAL_SECTION bytes. Nothing is allocated, so a section must be initialized before use, stay
 * at its address and be deleted only when no thread holds it.
 */
#include "win/critsec.h"

#include <pthread.h>

// The mutex overlays the opaque bytes; a larger or more strictly aligned one would overwrite the
// fields that follow.
static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION));
static_assert(alignof(pthread_mutex_t) <= alignof(CRITICAL_SECTION));

namespace {

pthread_mutex_t* MutexOf(CRITICAL_SECTION* cs) { return reinterpret_cast<pthread_mutex_t*>(cs); }

}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // A default mutex could deadlock when its owner enters again.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(MutexOf(cs), &attr);
  pthread_mutexattr_destroy(&attr);
}

BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* cs, DWORD) {
  InitializeCriticalSection(cs);
  return TRUE;
}

BOOL InitializeCriticalSectionEx(CRITICAL_SECTION* cs, DWORD, DWORD) {
  InitializeCriticalSection(cs);
  return TRUE;
}

void EnterCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_lock(MutexOf(cs)); }

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) {
  return pthread_mutex_trylock(MutexOf(cs)) == 0 ? TRUE : FALSE;
}

// Each successful enter needs its own leave by the same thread.
void LeaveCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_unlock(MutexOf(cs)); }

void DeleteCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_destroy(MutexOf(cs)); }
