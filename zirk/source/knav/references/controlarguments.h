// The argument text of a control line: blank-separated name=value tokens,
// a value optionally quoted ("Root=JUX.1.2000.1.702 Lists=\"juxobj.items\"").
//
//   ControlArguments arguments;
//   HRESULT hr = ParseControlArguments(text, arguments);
//   const std::string* root = arguments.Find("Root");
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ControlArguments {
 public:
  // The value of the first token named exactly `name`; null when none is.
  const std::string* Find(std::string_view name) const;

  std::vector<std::pair<std::string, std::string>> entries;
};

// Cuts `text` into tokens (the base library's token iterator, default
// separators) and each token at its first "=" into a name and a value,
// unquoted; a token without "=" is a name with the empty value. A null text
// is the empty one. E_INVALIDARG, and `arguments` left empty, when a quote
// stays open.
[[nodiscard]] HRESULT ParseControlArguments(const char* text, ControlArguments& arguments);
