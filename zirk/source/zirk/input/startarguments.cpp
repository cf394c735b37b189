#include "input/startarguments.h"

#include "input/literalreader.h"
#include "language/jse/dictionaryentry.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using JuxLib::CJuxValue;

constexpr std::array<std::string_view, 3> kEnginePrefixes = {"sys_", "zirkexpr_", "mosk_"};
constexpr std::array<std::string_view, 2> kEngineKeys = {"commit", "cm0"};

// Entries that steer the engine: the stop commits by "commit", deletes
// "sys_objectstodelete", and the steps read their other variables.
bool IsEngineName(std::string_view name) {
  return std::any_of(kEnginePrefixes.begin(), kEnginePrefixes.end(),
                     [&](std::string_view prefix) { return name.starts_with(prefix); }) ||
         std::find(kEngineKeys.begin(), kEngineKeys.end(), name) != kEngineKeys.end();
}

bool IsSkipped(std::string_view name, std::string_view value,
               const std::vector<std::string_view>& reserved) {
  if (value.empty() || std::find(reserved.begin(), reserved.end(), name) != reserved.end() ||
      (value.size() > 7 && value.substr(0, 8) == "evalexpr")) {
    return true;
  }
  if (!IsEngineName(name)) return false;
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "CopyStartArguments: engine argument %s skipped",
                        std::string(name).c_str());
  return true;
}

}  // namespace

const std::vector<std::string_view> kReservedStartArguments = {
    "ru", "cm", "dx", "ax", "op", "ux",  "lx", "gx", "px", "sx", "tt", "xx", "tz",
    "cx", "hx", "tc", "xt", "di", "xhr", "pt", "pv", "ca", "ev", "sv", "sp", "errfmt"};

HRESULT CopyStartArguments(JuxLib::CJuxDictionary& start,
                           const std::vector<WytGuiBase::AnsiStr>& names,
                           const std::vector<WytGuiBase::AnsiStr>& values,
                           const std::vector<std::string_view>& reserved,
                           const JuxLib::CJuxTransaction& transaction) {
  HRESULT result = start.GetResult();
  const std::size_t count = std::min(names.size(), values.size());
  // What the caller put in the dictionary wins over the request.
  std::vector<bool> held(count);
  for (std::size_t i = 0; i < count; ++i) held[i] = start.HasEntry(names[i].GetChars());
  for (std::size_t i = 0; i < count && SUCCEEDED(result); ++i) {
    if (held[i] || IsSkipped(names[i].View(), values[i].View(), reserved)) continue;
    CJuxValue entry;
    if (FAILED(ReadLiteral(values[i].View(), transaction, entry))) {
      entry = JuxLib::CJuxString::FromAnsiStr(values[i]);
    }
    result = SetDictionaryEntry(start, names[i].GetChars(), entry);
  }
  return result;
}
