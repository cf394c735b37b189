// Interlocked operations on 32- and 64-bit integers and on pointers; each is
// a full barrier.
#pragma once

#include "com/types.h"

#include <concepts>
#include <type_traits>

// Other widths, such as bool or a 16-bit integer, are refused at compile time.
template <typename T>
concept InterlockedInteger = std::integral<T> &&(sizeof(T) == 4 || sizeof(T) == 8);

// The new value.
template <InterlockedInteger T>
inline T InterlockedIncrement(volatile T* target) {
  return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
template <InterlockedInteger T>
inline T InterlockedDecrement(volatile T* target) {
  // Returning the new value lets exactly one of several concurrent callers see a count reach 0.
  return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}

// The old value.
template <InterlockedInteger T>
inline T InterlockedExchange(volatile T* target, std::type_identity_t<T> value) {
  // type_identity_t keeps `value` out of deduction: T comes from the target alone, so a plain 0
  // works with a 64-bit target.
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Stores `exchange` when *target equals `comparand`; the old value.
template <InterlockedInteger T>
inline T InterlockedCompareExchange(volatile T* target, std::type_identity_t<T> exchange,
                                    std::type_identity_t<T> comparand) {
  // On failure the builtin writes the current value into `comparand`; on success `comparand`
  // already equals the old one. With 5 stored, comparing with 5 stores the new value and returns
  // 5, while comparing with 4 stores nothing and also returns 5. The `false` asks for the strong
  // form: a spurious failure would return the comparand and look like success.
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  return comparand;
}

inline LONGLONG InterlockedIncrement64(volatile LONGLONG* target) {
  return InterlockedIncrement(target);
}
inline LONGLONG InterlockedDecrement64(volatile LONGLONG* target) {
  return InterlockedDecrement(target);
}
inline LONGLONG InterlockedExchange64(volatile LONGLONG* target, LONGLONG value) {
  return InterlockedExchange(target, value);
}
inline LONGLONG InterlockedCompareExchange64(volatile LONGLONG* target, LONGLONG exchange,
                                             LONGLONG comparand) {
  return InterlockedCompareExchange(target, exchange, comparand);
}

// Pointers are not integral, so the templates above do not take them. The volatile applies to the
// pointer being swapped, not to what it points at.
inline void* InterlockedExchangePointer(void* volatile* target, void* value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline void* InterlockedCompareExchangePointer(void* volatile* target, void* exchange,
                                               void* comparand) {
  // As with integers, the exchange took place exactly when the result equals the comparand passed
  // in.
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  return comparand;
}
