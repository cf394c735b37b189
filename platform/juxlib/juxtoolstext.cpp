/*
 * Builds error texts and display strings on top of the kernel's values. The error functions pass
 * straight to CJuxResult; GetDisplayString does its own work, scanning the format once from left
 * to right and asking Property for a named placeholder. Replaced text is appended to the output
 * and not scanned again, so a "%" inside a value stays literal.
 */
#include "juxlib/juxtoolstext.h"

#include "juxlib/result.h"
#include "juxlib/valueconvert.h"
#include "wytgui/ansichar.h"

#include <optional>
#include <string>

namespace JuxTools {

using namespace JuxLib;

namespace {

// The text of a named placeholder; nullopt for a name that is none.
std::optional<std::string> Property(std::string_view name, const CJuxTransaction& transaction,
                                    const CJuxObject& object) {
  if (name == "Name") return CJuxString::GetChars(object.GetName(transaction));
  if (name == "Reference") return CJuxString::GetChars(object.GetReference());
  if (name == "Address") return CJuxString::GetChars(object.GetAddress());
  return std::nullopt;
}

// ASCII letters at the start of `text`.
std::size_t WordLength(std::string_view text) {
  std::size_t length = 0;
  // The range check comes first, so that a byte of a UTF-8 sequence ends the word before IsAlpha
  // sees it; the cast matters where char is signed.
  while (length < text.size() && static_cast<unsigned char>(text[length]) < 0x80 &&
         WytGuiBase::AnsiChar::IsAlpha(text[length])) {
    ++length;
  }
  return length;
}

}  // namespace

CJuxString GetErrorText(HRESULT code) { return CJuxResult::GetResultString(code); }

HRESULT ErrorSub(const CJuxObject& error, std::initializer_list<std::string_view> texts) {
  return CJuxResult().SetError(error, texts);
}

CJuxString GetDisplayString(const CJuxTransaction& transaction, std::string_view format,
                            const CJuxValue& values, const CJuxValue& objects) {
  const CJuxObject object = CJuxObject::FromValue(objects);
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i + 1);
    const std::size_t word = WordLength(rest);
    if (format[i] != '%' || rest.empty()) {
      text += format[i];
    } else if (rest[0] == '%') {
      text += '%';
      ++i;
    } else if (rest[0] >= '1' && rest[0] <= '9') {
      // "%1" reads element 0. Just one digit counts, so "%12" gives the first element followed by
      // "2".
      CJuxString element =
          CJuxString::FromValue(GetListElement(values, static_cast<std::uint32_t>(rest[0] - '1')));
      text += element.GetChars();
      ++i;
    } else if (const auto property = Property(rest.substr(0, word), transaction, object)) {
      text += *property;
      i += word;
    } else {
      text += '%';
    }
  }
  return CJuxString::FromCStr(text.c_str());
}

}  // namespace JuxTools
