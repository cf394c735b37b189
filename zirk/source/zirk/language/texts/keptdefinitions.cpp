/*
 * Answers attribute definitions by name from a per-thread map of object ids, so a repeated name
 * costs one map search instead of a runtime lookup.
 */
#include "language/texts/keptdefinitions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "language/jse/jseprogramcache.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace {

// Bounded: a thread that names many attributes starts afresh when full.
constexpr std::size_t kMaxNames = 1024;

struct Definitions {
  std::uint64_t schema = 0;
  std::uint64_t drops = 0;
  // Only the id is kept; a hit builds its object afresh from the store.
  std::unordered_map<std::string, JuxLib::ObjectId> ids;
};

}  // namespace

JuxLib::CJuxObject KeptAttributeDefinition(const std::string& name) {
  thread_local Definitions kept;
  const JuxLib::Store& store = JuxLib::Store::Get();
  const std::uint64_t schema = store.GetSchemaGeneration();
  const std::uint64_t drops = JseProgramCache::Drops();
  // The whole map goes at once when either counter moved or 1024 names are held, even if the
  // wanted name is among them.
  if (kept.schema != schema || kept.drops != drops || kept.ids.size() >= kMaxNames) {
    kept.ids.clear();
    kept.schema = schema;
    kept.drops = drops;
  }
  if (const auto found = kept.ids.find(name); found != kept.ids.end()) {
    return store.MakeObject(found->second);
  }
  JuxLib::CJuxObject definition = JuxLib::CJuxRuntime::GetAttributeDefinition(name.c_str(), true);
  if (SUCCEEDED(definition.GetResult())) kept.ids.emplace(name, definition.GetID());
  return definition;
}
