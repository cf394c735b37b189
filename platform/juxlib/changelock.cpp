#include "juxlib/changelock.h"

#include "juxlib/transaction.h"
#include "juxlib/txstate.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace JuxLib {
namespace {

struct LockState {
  std::thread::id owner;
  int holds = 0;
};

class ChangeLocks {
 public:
  static ChangeLocks& Get() {
    static ChangeLocks* locks = new ChangeLocks();  // outlives every transaction
    return *locks;
  }

  bool Enter(ObjectId object, ObjectId attribute) {
    std::unique_lock lock(mutex_);
    const std::pair key{object, attribute};
    const std::thread::id self = std::this_thread::get_id();
    // Looked up anew each time: the holder's leave erases the entry.
    const bool free = released_.wait_for(lock, kChangeLockWait, [&] {
      const auto found = states_.find(key);
      return found == states_.end() || found->second.owner == self;
    });
    if (!free) return false;
    LockState& state = states_[key];
    state.owner = self;
    ++state.holds;
    return true;
  }

  void Leave(ObjectId object, ObjectId attribute) {
    {
      std::lock_guard lock(mutex_);
      const auto found = states_.find({object, attribute});
      if (found == states_.end() || --found->second.holds > 0) return;
      states_.erase(found);
    }
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::pair<ObjectId, ObjectId>, LockState> states_;
};

}  // namespace

ChangeLockHold::~ChangeLockHold() { ChangeLocks::Get().Leave(object_, attribute_); }

HRESULT HoldChangeLock(const CJuxTransaction& transaction, ObjectId object, ObjectId attribute) {
  JuxTransactionImp* imp = transaction.GetImp();
  if (imp == nullptr) return E_POINTER;
  {
    std::lock_guard lock(imp->mutex);
    for (const auto& hold : imp->change_locks) {
      if (hold->Holds(object, attribute)) return S_OK;
    }
  }
  if (!ChangeLocks::Get().Enter(object, attribute)) return E_ABORT;
  auto hold = std::make_unique<ChangeLockHold>(object, attribute);
  std::lock_guard lock(imp->mutex);
  imp->change_locks.push_back(std::move(hold));
  return S_OK;
}

}  // namespace JuxLib
