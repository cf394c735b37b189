#include "h/querytokens.h"

#include <algorithm>

using K = KernelTokenReader;

JuxLib::CJuxObject TokenObject(const KernelTokenReader& reader) {
  if (reader.GetKind() != K::kIdentObject && reader.GetKind() != K::kConst) return {};
  return reader.GetObject(false);
}

bool IsObjectToken(const KernelTokenReader& reader, const JuxLib::CJuxObject& object) {
  return JuxLib::HasValue(object) && TokenObject(reader) == object;
}

bool IsToken(const KernelTokenReader& reader, std::string_view text) {
  return reader.TokenText() == text;
}

bool IsWordToken(const KernelTokenReader& reader, std::string_view word) {
  return (reader.GetKind() == K::kIdentString || reader.GetKind() == K::kKeyword) &&
         reader.CompareWord(word.data(), static_cast<std::uint32_t>(word.size()), true);
}

std::string CopyTokenText(const KernelTokenReader& reader, std::uint32_t from, std::uint32_t to) {
  const std::string_view text = reader.GetText().View();
  to = std::min<std::uint32_t>(to, static_cast<std::uint32_t>(text.size()));
  if (from >= to) return {};
  return std::string(text.substr(from, to - from));
}
