#include "language/jse/jseprogramcache.h"

#include "state/enginecacheregistry.h"

#include <cstring>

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

void JseProgramCache::DropOldest() {
  const Kept oldest = order_.front();
  order_.pop_front();
  auto found = oldest.table->find(oldest.text);
  bytes_ -= found->second.bytes;
  oldest.table->erase(found);
}

std::shared_ptr<const JseProgram> FindJseProgram(const char* text, JseProgram::Form form,
                                                 bool literal_mode) {
  return GetEngineCache<JseProgramCache>()->Find(text, form, literal_mode);
}
