#include "juxlib/readmostlymutex.h"

namespace JuxLib {

void ReadMostlyMutex::lock() {
  // Always in stripe order, so that two writers never wait for each other.
  for (Stripe& stripe : stripes_) stripe.mutex.lock();
}

void ReadMostlyMutex::unlock() {
  for (auto stripe = stripes_.rbegin(); stripe != stripes_.rend(); ++stripe) stripe->mutex.unlock();
}

}  // namespace JuxLib
