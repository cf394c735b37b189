#include "h/argumentrecord.h"

#include "juxlib/juxruntime.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kFieldCount = 12;

// The low 32 bits of a number of at most 20 digits.
std::int32_t ReadKind(std::string_view field) {
  std::int64_t value = 0;
  if (WytGuiBase::Str2Hyper(field, value) != 0) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

HRESULT ArgumentRecord::Parse(const char* text, std::uint32_t parse_flags) {
  if ((parse_flags & kReset) != 0) Release();
  if (text == nullptr) text = "";
  std::string_view rest(text);
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    const std::size_t end = rest.find(';');
    const std::string_view value = rest.substr(0, end);
    switch (field) {
      case 0:
        selection = WytGuiBase::AnsiStr(value);
        break;
      case 1:
        object = WytGuiBase::AnsiStr(value);
        break;
      case 2:
        context_field2 = WytGuiBase::AnsiStr(value);
        break;
      case 3:
        view = WytGuiBase::AnsiStr(value);
        break;
      case 4:
        kind = ReadKind(value);
        break;
      case 5:
        second_object = WytGuiBase::AnsiStr(value);
        break;
      case 6:
        edit_mark = value.empty() ? '\0' : value[0];
        break;
      case 7:
        context_field7 = WytGuiBase::AnsiStr(value);
        break;
      case 8:
        flags = WytGuiBase::AnsiStr(value);
        break;
      case 9:
        if (!value.empty()) selection = WytGuiBase::AnsiStr(value);
        break;
      case 11:
        related_object = WytGuiBase::AnsiStr(value);
        break;
      default:
        break;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return S_OK;
}

void ArgumentRecord::Release() { *this = ArgumentRecord(); }

HRESULT ArgumentRecord::GetViewObject(JuxLib::CJuxObject& out) const {
  if (view.IsEmpty()) return S_FALSE;
  return ResolveAddress(view, out);
}

HRESULT ArgumentRecord::GetSelectedObjects(const JuxLib::CJuxTransaction& transaction,
                                           JuxLib::CJuxValue& out) const {
  if (selection.IsEmpty()) return S_FALSE;
  std::string addresses(selection.View());
  std::replace(addresses.begin(), addresses.end(), ',', '+');
  out = JuxLib::CJuxRuntime::GetObjects(transaction, addresses.c_str(), true);
  return out.GetResult();
}

std::uint32_t ArgumentRecord::FlagBits() const {
  std::uint32_t value = 0;
  if (WytGuiBase::Str2UInt(flags.View(), value) != 0) return 0;
  return value;
}

HRESULT ResolveAddress(const WytGuiBase::AnsiStr& address, JuxLib::CJuxObject& out) {
  out = JuxLib::CJuxRuntime::GetObjectA(address.GetChars(), true);
  const HRESULT found = out.GetResult();
  if (FAILED(found)) return found;
  return JuxLib::IsNullValue(out) ? OLE_E_BLANK : S_OK;
}

WytGuiBase::AnsiStr JoinKeyParts(const ArgumentRecord& record) {
  const std::string kind = record.kind != 0 ? std::to_string(record.kind) : std::string();
  const std::string edit_mark =
      record.edit_mark != 0 ? std::string(1, record.edit_mark) : std::string();
  const std::string_view parts[] = {record.selection.View(),
                                    record.object.View(),
                                    record.context_field2.View(),
                                    record.view.View(),
                                    kind,
                                    record.second_object.View(),
                                    edit_mark,
                                    record.context_field7.View(),
                                    record.flags.View()};
  WytGuiBase::AnsiStr joined;
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    if (i > 0) joined.AppendChar(';');
    joined.Append(parts[i]);
  }
  return joined;
}
