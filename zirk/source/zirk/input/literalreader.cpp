#include "input/literalreader.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/valueconvert.h"
#include "language/jse/jseescape.h"
#include "wytgui/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

using JuxLib::CJuxValue;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Skips a run of digits at `at`; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > start;
}

// Skips `separator` and the digits after it.
bool SkipSeparatedDigits(std::string_view text, std::size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return SkipDigits(text, at);
}

bool ReadNumber(std::string_view text, CJuxValue& value) {
  std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  if (!SkipDigits(text, at)) return false;
  if (at == text.size()) {
    std::int64_t number = 0;
    std::size_t stop = 0;
    if (WytGuiBase::Str2Hyper(text, number, true, 20, &stop) != 0 || stop != text.size()) {
      return false;
    }
    value.SetInt64(JuxLib::JuxTag::kInteger, number);
    return true;
  }
  if (!SkipSeparatedDigits(text, at, '.') || at != text.size()) return false;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return false;
  }
  JuxLib::StoreFloat(value, number);
  return true;
}

bool ReadString(std::string_view text, CJuxValue& value) {
  const char quote = text.front();
  if ((quote != '"' && quote != '\'') || text.size() < 2 || text.back() != quote) return false;
  const std::string_view inner = text.substr(1, text.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == quote) return false;  // the string ends before the text does
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == inner.size()) return false;  // the closing quote is escaped
    if (const char escaped = JseEscapedChar(inner[i]); escaped != '\0') {
      out += escaped;
    } else {
      out += '\\';
      out += inner[i];
    }
  }
  value = JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(out));
  return true;
}

// "JUX.a.b.c.d" with an optional "@yyyy-mm-ddThh:mm:ss"; "jux." as the
// step language writes it too.
bool IsObjectAddress(std::string_view text) {
  const std::string_view head = text.substr(0, 3);
  if (head != "JUX" && head != "jux") return false;
  std::size_t at = 3;
  for (int part = 0; part < 4; ++part) {
    if (!SkipSeparatedDigits(text, at, '.')) return false;
  }
  if (at == text.size()) return true;
  for (char separator : {'@', '-', '-', 'T', ':', ':'}) {
    if (!SkipSeparatedDigits(text, at, separator)) return false;
  }
  return at == text.size();
}

HRESULT ReadObject(std::string_view text, const JuxLib::CJuxTransaction& transaction,
                   CJuxValue& value) {
  const std::string address = "JUX" + std::string(text.substr(3));
  JuxLib::CJuxObject object = JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
  if (!JuxLib::HasValue(object)) {
    return FAILED(object.GetResult()) ? object.GetResult() : OLE_E_BLANK;
  }
  if (!object.CheckGetAccess(transaction, *JuxRef_objname())) {
    return JuxLib::RaiseKernelError(JuxId_ErrNoReadAccess, {address});
  }
  value = std::move(object);
  return S_OK;
}

}  // namespace

HRESULT ReadLiteral(std::string_view text, const JuxLib::CJuxTransaction& transaction,
                    CJuxValue& value) {
  text = Trim(text);
  if (text.empty()) return E_INVALIDARG;
  CJuxValue read;
  if (text == "true" || text == "false") {
    read = JuxLib::CJuxBoolean::FromBool(text == "true");
  } else if (text == "null") {
    read = CJuxValue();
  } else if (IsObjectAddress(text)) {
    if (HRESULT resolved = ReadObject(text, transaction, read); FAILED(resolved)) return resolved;
  } else if (!ReadString(text, read) && !ReadNumber(text, read)) {
    return E_INVALIDARG;
  }
  value = std::move(read);
  return S_OK;
}
