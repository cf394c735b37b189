#include "juxlib/objectimp.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace JuxLib {

JuxObjectImp* JuxObjectImp::New(const ObjectKey& key, ObjectId class_id) {
  return new (std::nothrow) JuxObjectImp{1, key, class_id};
}

namespace {

// Added to a pinned record's count: the handles that still count their
// references move it by far less than half of this, so that it never
// reaches 0 again.
constexpr std::int32_t kPinned = std::int32_t{1} << 30;

// Pinned records stay reachable from here, so that the leak checker does
// not report them; never destroyed, as handles may outlive every static.
struct PinnedRecords {
  std::mutex mutex;
  std::vector<JuxObjectImp*> records;
};

PinnedRecords& Pinned() {
  static auto* pinned = new PinnedRecords;
  return *pinned;
}

}  // namespace

bool IsPinnedCount(std::int32_t count) { return count >= kPinned / 2; }

void PinObject(JuxObjectImp* imp) {
  PinnedRecords& pinned = Pinned();
  const std::lock_guard lock(pinned.mutex);
  std::atomic_ref<std::int32_t> count(imp->refs);
  if (IsPinnedCount(count.load(std::memory_order_relaxed))) return;
  pinned.records.push_back(imp);
  count.fetch_add(kPinned, std::memory_order_relaxed);
}

namespace {
using ObjectRecord = KernelValueRecord<CJuxObject, JuxTag::kObject, JuxObjectImp>;
}  // namespace

CJuxObject AdoptObject(JuxObjectImp* imp) { return ObjectRecord::Adopt(imp); }

JuxObjectImp* GetObjectImp(const CJuxValue& value) { return ObjectRecord::Get(value); }

}  // namespace JuxLib
