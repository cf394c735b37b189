// The texts of kernel strings, error messages and named objects.
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "usecases/libraryusecases.h"
#include "wytgui/textiterator.h"

#include <algorithm>
#include <string>

using JuxLib::CJuxObject;

namespace {

// The order decides between equal names: text that starts with "JUX." is taken as an address and
// nothing else is tried, then a language is looked up, and a component object only when no
// language matches.
CJuxObject ResolveReference(const std::string& reference) {
  if (reference.starts_with("JUX."))
    return JuxLib::CJuxRuntime::GetObjectA(reference.c_str(), true);
  const CJuxObject language = JuxLib::CJuxRuntime::GetLanguage(reference.c_str(), false);
  if (JuxLib::HasValue(language)) return language;
  return JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(), reference.c_str(),
                                                 true);
}

// A string object's text without its access-key marks, an error message
// formatted with `argument`, or any other object's name.
std::string TextOf(const CJuxObject& object, const JuxLib::CJuxTransaction& transaction,
                   const std::string& argument) {
  if (object.HasClass(*JuxRef_StringObject()).ToBoolean()) {
    std::string text = JuxLib::CJuxString::GetChars(object.GetStr(transaction, *JuxRef_objnames()));
    // The marks are removed wherever they stand: "&Open" becomes "Open".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
  }
  if (object.HasClass(*JuxRef_ErrorMessage()).ToBoolean()) {
    JuxLib::CJuxResult result;
    // The message text is fetched by the code that SetError returns, so the error has to be set
    // before its text can be read.
    const HRESULT code = result.SetError(object, argument);
    return JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(code));
  }
  return JuxLib::CJuxString::GetChars(object.GetName(transaction));
}

}  // namespace

// Parameter 1 lists references separated by ";", each with an optional argument after "|";
// parameter 2 takes the texts, also joined by ";". The piece "JUX.1.2.3.4|a.txt" looks up the
// address and passes "a.txt" as the argument, which only error messages use.
OVT_EXPORT HRESULT OVTKNAVGetStrings(CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                     JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const std::string references =
      JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(*method, 1, *JuxRef_String()));
  std::string texts;
  std::uint32_t count = 0;
  WytGuiBase::SliceIterator pieces(references, ";");
  while (pieces.ToNext()) {
    const std::string_view piece = pieces.GetSlice();
    const std::size_t bar = piece.find('|');
    // Without a bar, `bar` is npos and the whole piece is the reference.
    const std::string reference(piece.substr(0, bar));
    const std::string argument(bar == std::string_view::npos ? std::string_view()
                                                             : piece.substr(bar + 1));
    const CJuxObject object = ResolveReference(reference);
    // A reference that resolves to nothing leaves no gap: of three references with one unknown,
    // two texts are returned.
    if (!JuxLib::HasValue(object)) continue;
    // Counts the objects instead of testing `texts`, so an empty first text keeps its separator:
    // "" and "b" give ";b".
    if (count++ > 0) texts += ';';
    texts += TextOf(object, *transaction, argument);
  }
  const JuxLib::CJuxValue value =
      texts.empty() ? JuxLib::CJuxValue()
                    : JuxLib::CJuxValue(JuxLib::CJuxString::FromCStr(texts.c_str()));
  return JuxLib::SetParameterValue(*method, 2, *JuxRef_String(), value);
}
