/*
 * Keeps the entries in a list ordered by last use, so a lookup scans from the most recent and the
 * tail is always the one to drop. A hit only relinks its entry; a miss builds and fills a
 * container before anything is evicted.
 */
#include "viewtree/tree/valueviewcache.h"

#include "wytgui/env.h"
#include "wytgui/numbers.h"

#include <algorithm>

namespace {

VCControlWriter* MakeContainer() { return new VCControlWriter(); }

}  // namespace

std::size_t ValueViewCache::ConfiguredCapacity() {
  // The static is initialised once, so a later change of the environment has no effect.
  static const std::size_t kCapacity = [] {
    std::uint32_t read = 0;
    const std::string text = WytGuiBase::GetEnv("OVT_VALUE_VIEW_CACHE");
    // Unreadable text and 0 fall back to 64; otherwise "8" gives 8 and "200" is cut to 64.
    if (WytGuiBase::Str2UInt(text, read) != 0 || read == 0) return kMaxCapacity;
    return std::min<std::size_t>(read, kMaxCapacity);
  }();
  return kCapacity;
}

ValueViewCache::ValueViewCache(std::size_t capacity, Make make)
    : capacity_(std::clamp<std::size_t>(capacity, 1, kMaxCapacity)),
      make_(make != nullptr ? make : &MakeContainer) {}

VCControlWriter* ValueViewCache::Find(const JuxLib::CJuxValue& object,
                                      std::string_view control_text, std::string_view name_text) {
  const auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.object == object && entry.control_text == control_text &&
           entry.name_text == name_text;
  });
  if (hit != entries_.end()) {
    // Splicing relinks the node without moving the entry, so pointers handed out earlier stay
    // valid.
    entries_.splice(entries_.begin(), entries_, hit);
    return entries_.front().container.get();
  }
  std::unique_ptr<VCControlWriter> container(make_());
  // Leaving here, before the eviction, means a failed make costs no cached entry.
  if (container == nullptr) return nullptr;
  container->control_object = object;
  container->control_id = WytGuiBase::AnsiStr(std::string(control_text));
  container->control_name = WytGuiBase::AnsiStr(std::string(name_text));
  // This destroys the dropped container, so a pointer from an earlier Find must not outlive its
  // entry.
  if (entries_.size() >= capacity_) entries_.pop_back();
  entries_.push_front({.object = object,
                       .control_text = std::string(control_text),
                       .name_text = std::string(name_text),
                       .container = std::move(container)});
  return entries_.front().container.get();
}
