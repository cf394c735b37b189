#include "input/startarguments.h"

#include "input/literalreader.h"
#include "language/dictionaryentry.h"

#include <algorithm>

namespace {

using JuxLib::CJuxValue;

bool IsSkipped(std::string_view name, std::string_view value,
               const std::vector<std::string_view>& reserved) {
  return value.empty() || std::find(reserved.begin(), reserved.end(), name) != reserved.end() ||
         (value.size() > 7 && value.substr(0, 8) == "evalexpr");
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
  for (std::size_t i = 0; i < names.size() && i < values.size() && SUCCEEDED(result); ++i) {
    if (IsSkipped(names[i].View(), values[i].View(), reserved)) continue;
    CJuxValue entry;
    if (FAILED(ReadLiteral(values[i].View(), transaction, entry))) {
      entry = JuxLib::CJuxString::FromAnsiStr(values[i]);
    }
    result = SetDictionaryEntry(start, names[i].GetChars(), entry);
  }
  return result;
}
