/*
 * Passes waits and closes on to the kernel object behind a handle, refusing only null; any other
 * value must be a live handle.
 */
#include "win/handle.h"

#include "win/kernelobject.h"
#include "win/system.h"

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  if (handle == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return win::KernelObject::FromHandle(handle)->Wait(milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
  if (handle == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete win::KernelObject::FromHandle(handle);
  return TRUE;
}
