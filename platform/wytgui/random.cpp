/*
 * Draws from a Mersenne Twister that each thread seeds once for itself, so calls need no lock.
 */
#include "wytgui/random.h"

#include <random>
#include <utility>

namespace WytGuiBase {

DWORD GetPseudoRandomNumberEx(DWORD low, DWORD high) {
  thread_local std::mt19937 engine{std::random_device{}()};
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<DWORD>(low, high)(engine);
}

}  // namespace WytGuiBase
