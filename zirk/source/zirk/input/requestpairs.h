// The name/value pairs of one request source (the query string or the
// posted form) in the order the request carried them; names may repeat. The
// value of an uploaded file is the path of the stored file.
#pragma once

#include "wytgui/ansistr.h"

#include <cstddef>
#include <utility>
#include <vector>

struct RequestPairs {
  std::vector<WytGuiBase::AnsiStr> names;
  std::vector<WytGuiBase::AnsiStr> values;  // in step with names
  std::vector<bool> is_file;                // in step with names

  void Append(WytGuiBase::AnsiStr name, WytGuiBase::AnsiStr value, bool file = false) {
    names.push_back(std::move(name));
    values.push_back(std::move(value));
    is_file.push_back(file);
  }
  std::size_t GetCount() const { return names.size(); }
};
