// The value-view cache of an application view: the control containers that
// render one value as a document of its own, one per (control definition
// object, control text, name text), most recently used first. It holds at
// most its capacity: a miss past it drops the least recently used
// container (and its control), so a view asked for many objects stays
// bounded.
//
//   VCControlWriter* container = view.value_views.Find(object, "ctl", "name");
//   if (container == nullptr) return E_OUTOFMEMORY;
#pragma once

#include "h/juxvalue.h"
#include "viewtree/vc.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>

class ValueViewCache {
 public:
  // The most containers kept, and the process's setting of it:
  // "OVT_VALUE_VIEW_CACHE" (1 to 64), read once; 64 otherwise.
  static constexpr std::size_t kMaxCapacity = 64;
  static std::size_t ConfiguredCapacity();

  // How a new container is made; null is out of memory.
  using Make = VCControlWriter* (*)();

  explicit ValueViewCache(std::size_t capacity = ConfiguredCapacity(), Make make = nullptr);

  // The container for `object` and the two texts (compared byte for byte),
  // moved to the front; on a miss a new one at the front, its control
  // object and texts set, the least recently used dropped past the
  // capacity. Null when a new one cannot be made: nothing changes then.
  VCControlWriter* Find(const JuxLib::CJuxValue& object, std::string_view control_text,
                        std::string_view name_text);

  std::size_t GetCount() const { return entries_.size(); }
  std::size_t GetCapacity() const { return capacity_; }

 private:
  struct Entry {
    JuxLib::CJuxValue object;
    std::string control_text;
    std::string name_text;
    std::unique_ptr<VCControlWriter> container;
  };

  std::size_t capacity_;
  Make make_;
  std::list<Entry> entries_;
};
