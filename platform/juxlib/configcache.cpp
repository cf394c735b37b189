#include "juxlib/configcache.h"

#include "h/juxvaluearray.h"
#include "juxlib/cleantransaction.h"
#include "juxlib/generationmemo.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/txstate.h"

#include <optional>

namespace JuxLib {
namespace {

struct ReadKey {
  ObjectKey target;
  ObjectId attribute = 0;
  ObjectId user = 0;
  bool system = false;
  friend bool operator==(const ReadKey&, const ReadKey&) = default;
};

struct ReadKeyHash {
  std::size_t operator()(const ReadKey& key) const {
    std::size_t hash = ObjectKeyHash()(key.target);
    hash = hash * 31 + std::hash<ObjectId>()(key.attribute);
    hash = hash * 31 + std::hash<ObjectId>()(key.user);
    return hash * 2 + (key.system ? 1 : 0);
  }
};

// One thread's answers for one generation of the store. A configuration has
// few keys; the bound only stops a thread that reads many objects this way
// from growing without end.
using ThreadAnswers = GenerationMemo<ReadKey, CJuxValue, ReadKeyHash, 512>;

ThreadAnswers& AnswersFor(std::uint64_t generation) {
  thread_local ThreadAnswers answers;
  answers.HoldFor(generation);
  return answers;
}

HRESULT ReadFromStore(const CJuxTransaction& transaction, const CJuxObject& target,
                      const CJuxObject& key, CJuxValue& values) {
  values = CJuxValueArray();
  if (!HasValue(key) || !target.HasAttribute(transaction, key).ToBoolean()) return S_OK;
  CJuxValue read = target.GetAttribute(transaction, key);
  if (HRESULT result = read.GetResult(); FAILED(result)) return result;
  values = read;
  return S_OK;
}

// The key of a read that may be kept; nullopt when it has to go to the store.
std::optional<ReadKey> KeepableRead(const CJuxTransaction& transaction, const CJuxObject& target,
                                    const CJuxObject& key) {
  const std::optional<ObjectKey> target_key = Store::KeyOf(target);
  const std::optional<ObjectKey> attribute_key = Store::KeyOf(key);
  if (!target_key || !attribute_key || attribute_key->version != 0) return std::nullopt;
  if (!ShowsCommittedState(transaction)) return std::nullopt;
  const SessionView session = CurrentSession();
  // What a visitor may read depends on the object, not on a user.
  if (session.visitor) return std::nullopt;
  return ReadKey{*target_key, attribute_key->id, session.user, session.system};
}

}  // namespace

HRESULT ReadConfigurationKey(const CJuxTransaction& transaction, const CJuxObject& target,
                             const CJuxObject& key, CJuxValue& values) {
  // Taken first: a commit during the read leaves what it answered stale at once.
  const std::uint64_t generation = Store::Get().GetSchemaGeneration();
  const std::optional<ReadKey> keepable = KeepableRead(transaction, target, key);
  if (!keepable) return ReadFromStore(transaction, target, key, values);
  if (const CJuxValue* kept = AnswersFor(generation).Find(*keepable)) {
    values = *kept;
    return S_OK;
  }
  const HRESULT result = ReadFromStore(transaction, target, key, values);
  if (FAILED(result)) return result;
  AnswersFor(generation).Keep(*keepable, values);
  return result;
}

}  // namespace JuxLib
