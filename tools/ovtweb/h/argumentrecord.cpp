#include "h/argumentrecord.h"

#include "wytgui/numbers.h"

#include <array>
#include <string>
#include <string_view>

HRESULT ArgumentRecord::Parse(const char* text, std::uint32_t) {
  Release();
  if (text == nullptr) return S_OK;
  std::array<std::string_view, kPartCount> parts{};
  std::string_view rest(text);
  for (std::string_view& part : parts) {
    const std::size_t end = rest.find(';');
    part = rest.substr(0, end);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  value_identification = WytGuiBase::AnsiStr(parts[0]);
  owner_identification = WytGuiBase::AnsiStr(parts[1]);
  third_text = WytGuiBase::AnsiStr(parts[2]);
  attribute_address = WytGuiBase::AnsiStr(parts[3]);
  if (WytGuiBase::Str2Long(parts[4], number) != 0) number = 0;
  sixth_text = WytGuiBase::AnsiStr(parts[5]);
  character = parts[6].empty() ? '\0' : parts[6][0];
  drop_flags = WytGuiBase::AnsiStr(parts[7]);
  flags_number = WytGuiBase::AnsiStr(parts[8]);
  return S_OK;
}

void ArgumentRecord::Release() { *this = ArgumentRecord(); }

char ArgumentRecord::State() const {
  return value_identification.IsEmpty() ? '\0' : value_identification.GetChars()[0];
}

void ArgumentRecord::SetState(char state) {
  WytGuiBase::AnsiStr part(std::string_view(&state, 1));
  if (!value_identification.IsEmpty()) part.Append(value_identification.View().substr(1));
  value_identification = part;
}

WytGuiBase::AnsiStr JoinKeyParts(const ArgumentRecord& record) {
  const std::string number = record.number != 0 ? std::to_string(record.number) : std::string();
  const std::string character =
      record.character != 0 ? std::string(1, record.character) : std::string();
  const std::string_view parts[] = {record.value_identification.View(),
                                    record.owner_identification.View(),
                                    record.third_text.View(),
                                    record.attribute_address.View(),
                                    number,
                                    record.sixth_text.View(),
                                    character,
                                    record.drop_flags.View(),
                                    record.flags_number.View()};
  WytGuiBase::AnsiStr joined;
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    if (i > 0) joined.AppendChar(';');
    joined.Append(parts[i]);
  }
  return joined;
}
