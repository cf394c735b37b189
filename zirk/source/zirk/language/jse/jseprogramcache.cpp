#include "language/jse/jseprogramcache.h"

#include "state/enginecacheregistry.h"

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using Retired = std::vector<std::shared_ptr<const JseProgram>>;

// What the thread's look-ups and runs share; plain, so that every access
// is one load.
struct ThreadPrograms {
  // The thread's kept cache, null until it is asked for and after a cache
  // clear destroys it.
  JseProgramCache* kept_cache;
  // The runs living on the thread, and what was dropped while they did.
  int runs;
  Retired* retired;
};
thread_local ThreadPrograms t_programs{nullptr, 0, nullptr};

std::atomic<std::uint64_t> g_drops{0};

void Retire(std::shared_ptr<const JseProgram> program) {
  if (!t_programs.retired) t_programs.retired = new Retired;
  t_programs.retired->push_back(std::move(program));
}

}  // namespace

JseProgramCache::~JseProgramCache() {
  if (t_programs.kept_cache == this) t_programs.kept_cache = nullptr;
  g_drops.fetch_add(1, std::memory_order_relaxed);
  if (!JseProgramRun::Active()) return;
  for (Table& table : tables_) {
    for (auto& [text, entry] : table) Retire(std::move(entry.program));
  }
}

std::shared_ptr<const JseProgram> JseProgramCache::Find(const char* text, JseProgram::Form form,
                                                        bool literal_mode) {
  Table& table = tables_[static_cast<std::size_t>(form) * 2 + (literal_mode ? 1 : 0)];
  const std::string_view key(text, std::strlen(text));
  if (auto found = table.find(key); found != table.end()) return found->second.program;
  std::shared_ptr<const JseProgram> program = JseProgram::Compile(text, form, literal_mode);
  const std::size_t bytes = program->Footprint();
  auto [kept, inserted] = table.emplace(program->Text(), Entry{program, bytes});
  if (inserted) {
    order_.push_back({&table, kept->first});
    bytes_ += bytes;
    while (order_.size() > 1 && (order_.size() > max_entries_ || bytes_ > max_bytes_)) {
      DropOldest();
    }
  }
  return program;
}

std::size_t JseProgramCache::RecentSlot(const char* text, JseProgram::Form form,
                                        bool literal_mode) {
  const auto address = reinterpret_cast<std::uintptr_t>(text);
  const std::uintptr_t mixed = (address >> 3) ^ (address >> 11) ^
                               (static_cast<std::uintptr_t>(form) * 2 + literal_mode) * 97;
  return mixed % kRecentSlots;
}

const JseProgram* JseProgramCache::FindCompiled(const char* text, JseProgram::Form form,
                                                bool literal_mode) {
  Recent& recent = recent_[RecentSlot(text, form, literal_mode)];
  if (recent.text != text || !recent.program->Reads(text, form, literal_mode)) {
    // Only a text's first call at an address pays for the look-up.
    const std::shared_ptr<const JseProgram> program = Find(text, form, literal_mode);
    recent = {text, program.get()};
  }
  return recent.program->Compiled() ? recent.program : nullptr;
}

void JseProgramCache::DropOldest() {
  const Kept oldest = order_.front();
  order_.pop_front();
  auto found = oldest.table->find(oldest.text);
  bytes_ -= found->second.bytes;
  for (Recent& recent : recent_) {
    if (recent.program == found->second.program.get()) recent = Recent{};
  }
  std::shared_ptr<const JseProgram> program = std::move(found->second.program);
  oldest.table->erase(found);
  g_drops.fetch_add(1, std::memory_order_relaxed);
  if (JseProgramRun::Active()) Retire(std::move(program));
}

JseProgramRun::JseProgramRun() { ++t_programs.runs; }

JseProgramRun::~JseProgramRun() {
  if (--t_programs.runs == 0 && t_programs.retired) delete std::exchange(t_programs.retired, nullptr);
}

bool JseProgramRun::Active() { return t_programs.runs > 0; }

std::uint64_t JseProgramDrops() { return g_drops.load(std::memory_order_relaxed); }

std::shared_ptr<const JseProgram> FindJseProgram(const char* text, JseProgram::Form form,
                                                 bool literal_mode) {
  return GetEngineCache<JseProgramCache>()->Find(text, form, literal_mode);
}

const JseProgram* FindCompiledJseProgram(const char* text, JseProgram::Form form,
                                         bool literal_mode,
                                         std::shared_ptr<const JseProgram>& unkept) {
  if (!text) return nullptr;
  if (JseProgramCache* cache = t_programs.kept_cache) {
    return cache->FindCompiled(text, form, literal_mode);
  }
  EngineCacheRef<JseProgramCache> cache = GetEngineCache<JseProgramCache>();
  if (cache.IsKept()) {
    t_programs.kept_cache = cache.get();
    return cache->FindCompiled(text, form, literal_mode);
  }
  unkept = cache->Find(text, form, literal_mode);
  return unkept->Compiled() ? unkept.get() : nullptr;
}
