/*
 * Looks a text up in the table of its form and literal mode, compiles it when missing, and drops
 * entries in the order they were added once a limit is passed. Repeated calls get there through a
 * per-thread pointer and receive a bare program pointer that the cache owns. A program that leaves
 * the cache while a JseProgramRun lives on the thread is therefore moved to a retired list, which
 * the last run to end frees.
 */
#include "language/jse/jseprogramcache.h"

#include "state/enginecacheregistry.h"

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The thread's kept cache, null until it is asked for and after a cache
// clear destroys it.
thread_local JseProgramCache* t_kept_cache = nullptr;

}  // namespace

// Clearing the thread's pointer makes the next FindCompiledJseProgram ask the engine cache again
// instead of reading a destroyed object.
JseProgramCache::~JseProgramCache() {
  if (t_kept_cache == this) t_kept_cache = nullptr;
  drops_.fetch_add(1, std::memory_order_relaxed);
  if (!JseProgramRun::Active()) return;
  const auto retire = [](Table& table) {
    for (auto& [text, entry] : table) JseProgramRun::Retire(std::move(entry.program));
  };
  for (Table& table : tables_) retire(table);
  for (auto& [walk, table] : fragment_tables_) retire(table);
}

std::shared_ptr<const JseProgram> JseProgramCache::Find(const char* text, JseProgram::Form form,
                                                        bool literal_mode) {
  // The form must be kList or kStatements: literal kStatements gives 1 * 2 + 1 = 3, the last of
  // the four tables, while kFragments would give 4. Step texts go through FindFragments.
  return FindIn(tables_[static_cast<std::size_t>(form) * 2 + (literal_mode ? 1 : 0)], text,
                [&] { return JseProgram::Compile(text, form, literal_mode); });
}

std::shared_ptr<const JseProgram> JseProgramCache::FindFragments(const char* text,
                                                                 JseFragmentWalk walk) {
  return FindIn(fragment_tables_[walk], text, [&] { return CompileJseFragments(text, walk); });
}

template <class Compile>
std::shared_ptr<const JseProgram> JseProgramCache::FindIn(Table& table, const char* text,
                                                          Compile compile) {
  const std::string_view key(text, std::strlen(text));
  if (auto found = table.find(key); found != table.end()) return found->second.program;
  std::shared_ptr<const JseProgram> program = compile();
  const std::size_t bytes = program->Footprint();
  // The key views the program's own text, not the caller's buffer, so it stays valid as long as
  // the entry holds the program.
  auto [kept, inserted] = table.emplace(program->Text(), Entry{program, bytes});
  if (inserted) {
    order_.push_back({&table, kept->first});
    bytes_ += bytes;
    // The newest program stays even when it alone exceeds max_bytes_, so FindAndRemember can keep
    // its bare pointer after its own reference ends.
    while (order_.size() > 1 && (order_.size() > max_entries_ || bytes_ > max_bytes_)) {
      DropOldest();
    }
  }
  return program;
}

const JseProgram* JseProgramCache::FindAndRemember(const char* text, JseProgram::Form form,
                                                   bool literal_mode) {
  const std::shared_ptr<const JseProgram> program = Find(text, form, literal_mode);
  // A program that did not compile is remembered too, so the next call at this address answers
  // null without hashing the text.
  recent_[RecentSlot(text, form, literal_mode)] = {text, program.get()};
  return program->Compiled() ? program.get() : nullptr;
}

void JseProgramCache::DropOldest() {
  const Kept oldest = order_.front();
  order_.pop_front();
  auto found = oldest.table->find(oldest.text);
  bytes_ -= found->second.bytes;
  // FindCompiled reads through recent.program whenever the address matches, so no slot may still
  // name a program that is about to go.
  for (Recent& recent : recent_) {
    if (recent.program == found->second.program.get()) recent = Recent{};
  }
  // Taken out before the erase because the table's key and oldest.text both view this program's
  // text.
  std::shared_ptr<const JseProgram> program = std::move(found->second.program);
  oldest.table->erase(found);
  drops_.fetch_add(1, std::memory_order_relaxed);
  if (JseProgramRun::Active()) JseProgramRun::Retire(std::move(program));
}

void JseProgramRun::Retire(std::shared_ptr<const JseProgram> program) {
  if (!retired_) retired_ = new std::vector<std::shared_ptr<const JseProgram>>;
  retired_->push_back(std::move(program));
}

void JseProgramRun::FreeRetired() { delete std::exchange(retired_, nullptr); }

std::shared_ptr<const JseProgram> FindJseFragments(const char* text, JseFragmentWalk walk) {
  return GetEngineCache<JseProgramCache>()->FindFragments(text, walk);
}

std::shared_ptr<const JseProgram> FindJseProgram(const char* text, JseProgram::Form form,
                                                 bool literal_mode) {
  return GetEngineCache<JseProgramCache>()->Find(text, form, literal_mode);
}

const JseProgram* FindCompiledJseProgram(const char* text, JseProgram::Form form, bool literal_mode,
                                         std::shared_ptr<const JseProgram>& unkept) {
  if (!text || JseParseEveryCall::Active()) return nullptr;
  if (JseProgramCache* cache = t_kept_cache) {
    return cache->FindCompiled(text, form, literal_mode);
  }
  // Only a kept cache may go into t_kept_cache; otherwise `unkept` has to own the program, since
  // the cache may end with this reference.
  EngineCacheRef<JseProgramCache> cache = GetEngineCache<JseProgramCache>();
  if (cache.IsKept()) {
    t_kept_cache = cache.get();
    return cache->FindCompiled(text, form, literal_mode);
  }
  unkept = cache->Find(text, form, literal_mode);
  return unkept->Compiled() ? unkept.get() : nullptr;
}
