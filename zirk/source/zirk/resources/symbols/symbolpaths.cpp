/*
 * Turns a symbol and a requested kind into a relative URL below "../tmp/". The exported use case
 * settles the kind and the theme, looks up the symbol's variant of that kind, and joins the
 * theme's ident with a file name made from kind, address and extension. Nothing here looks at the
 * disk, so a URL does not prove that its file exists. The code that writes the image files builds
 * their names with the same function, so a change to the name moves both sides together.
 */
#include "resources/symbols/symbolpaths.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"
#include "resources/dispatchers/runningcontrol.h"
#include "resources/themes/themechoice.h"
#include "resources/themes/themescache.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// Room for the usual name, so that building it needs no second block.
constexpr std::uint32_t kSymbolNameRoom = 67;

// Each folder brings its own slash, so the address can follow directly. Kind 1010 and unknown
// kinds give "", which puts the file into the theme's folder itself.
const char* FolderOfKind(std::int64_t kind) {
  switch (kind) {
    case 1006:
      return "t/";
    case 1011:
      return "i/";
    case 1012:
      return "a/";
    default:
      return "";
  }
}

// The kind the use case asks for: 1010 for a blank parameter, 1010 and
// 1011 as given, 1006 for every other value.
std::int64_t WantedKind(const CJuxValue& parameter) {
  // Blank has to be told apart before the conversion, because the last line turns every number but
  // 1010 and 1011 into 1006.
  if (JuxLib::IsNullValue(parameter.Scalar())) return 1010;
  const std::int64_t kind = parameter.ToInteger();
  return kind == 1010 || kind == 1011 ? kind : 1006;
}

void AppendText(AnsiStr& text, const CJuxValue& value) {
  // A value that is not a string, such as an unset extension, adds nothing.
  if (value.Scalar().GetTag() == JuxLib::JuxTag::kString) {
    text.AppendCStr(JuxLib::CJuxString::GetChars(value));
  }
}

}  // namespace

CJuxValue FindSymbolVariant(const CJuxTransaction& transaction, const CJuxObject& symbol,
                            std::int64_t kind) {
  const CJuxValue variants = symbol.GetAttribute(transaction, *JuxRef_symbolvariants());
  for (std::uint32_t i = 0; i < variants.GetValueCount(); ++i) {
    const CJuxValue variant = JuxLib::GetListElement(variants, i);
    if (JuxLib::CJuxAggregate::FromValue(variant)
            .GetAttributeValue(*JuxRef_symbolkind(), 0)
            .ToInteger() == kind) {
      return variant;
    }
  }
  return CJuxValue();
}

AnsiStr BuildSymbolFileName(const CJuxObject& symbol, const CJuxValue& content, std::int64_t kind) {
  AnsiStr name = AnsiStr::Adopt(AnsiStr::Imp::Alloc(kSymbolNameRoom));
  name.AppendCStr(FolderOfKind(kind));
  AppendText(name, symbol.GetAddress());
  name.AppendChar('.');
  AppendText(name, JuxLib::CJuxAggregate::FromValue(content).GetAttributeValue(
                       *JuxRef_contextension(), 0));
  return name;
}

AnsiStr BuildThemeFileURL(std::string_view theme_ident, std::string_view file_name) {
  AnsiStr url("../tmp/");
  url.Append(theme_ident);
  url.AppendChar('/');
  url.Append(file_name);
  return url;
}

OVT_EXPORT HRESULT OVTZIRKGetSymbolPath(CJuxObject* object, CJuxTransaction* transaction,
                                        JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CZIRKControl* control = nullptr;
  // S_FALSE is a success code and passes the check below; it later selects the user's theme. A
  // failure returns at once, before parameter 3 is read.
  const HRESULT found = FindRunningControl(control);
  if (FAILED(found)) return found;
  // For example, 1007 becomes 1006 here, so the 1006 variant is looked up and its file name starts
  // with "t/".
  const std::int64_t kind = WantedKind(JuxLib::GetParameterValue(*method, 2));
  const bool user_theme = JuxLib::GetParameterValue(*method, 3).ToBoolean() || found == S_FALSE;
  if (user_theme) JuxLib::CJuxRuntime::BootStatic();
  // The control is used only when the search did not answer S_FALSE, so the null pointer from
  // above is not passed on in that case.
  const CJuxObject theme = user_theme ? GetUserTheme(*transaction) : GetControlTheme(control);
  const CJuxValue variant = FindSymbolVariant(*transaction, *object, kind);
  // Stays blank when no variant matches; parameter 1 is then overwritten with the blank, whereas
  // the early returns leave it as it was.
  CJuxValue path;
  if (JuxLib::HasValue(variant)) {
    const CJuxValue content =
        JuxLib::CJuxAggregate::FromValue(variant).GetAttributeValue(*JuxRef_objcontent(), 0);
    const AnsiStr url =
        BuildThemeFileURL(GetThemeIdent(theme), BuildSymbolFileName(*object, content, kind).View());
    if (!url.IsEmpty()) path = JuxLib::CJuxString::FromAnsiStr(url);
  }
  return JuxLib::SetParameter(*method, 1, *JuxRef_String(), path);
}
