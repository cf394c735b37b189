#include "entry/requestroad/requestlanguage.h"

#include "entry/requestroad/argumentorheader.h"
#include "entry/requestroad/requestroad.h"
#include "gate/clientdetection.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "input/definedattribute.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "request/zirkcontrol.h"
#include "resources/languages/languagecache.h"
#include "resources/languages/localecache.h"
#include "resources/languages/userlanguages.h"
#include "wytgui/ansichar.h"
#include "wytgui/trace.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The primary subtag, lower-cased: "de" of "DE-at".
std::string PrimaryTag(std::string_view tag) {
  std::string primary(tag.substr(0, tag.find('-')));
  for (char& c : primary) c = WytGuiBase::AnsiChar::ToLower(c);
  return primary;
}

CJuxObject EnvironmentObject(const JuxLib::CJuxTransaction& transaction, const CJuxObject& key) {
  const auto value = CJuxObject::FromValue(
      ReadDefinedAttribute(transaction, JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), key));
  return IsValidObject(value) ? value : CJuxObject();
}

// An "lx" address of an object that is no language is traced and counts as
// none.
CJuxObject LanguageOfAddress(const AnsiStr& lx) {
  const CJuxObject object = JuxLib::CJuxRuntime::GetObject(lx.GetChars(), true);
  const CJuxObject language_class = *JuxRef_Language();
  if (IsValidObject(object) && object.HasClass(language_class).ToBoolean()) return object;
  const CJuxObject object_class = object.GetClass();
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "ProcessRequest: %s [%s] is a [%s], [%s] expected", lx.GetChars(),
                        JuxLib::CJuxString::GetChars(object.GetName(JuxLib::CJuxTransaction())),
                        JuxLib::CJuxString::GetChars(object_class.GetReference(false)),
                        JuxLib::CJuxString::GetChars(language_class.GetReference(false)));
  return CJuxObject();
}

CJuxObject LanguageOfTag(RequestRoad& road, const AnsiStr& lx) {
  AnsiStr user_agent;
  // A request without a readable user agent comes from no native client.
  DropResult("reading the user agent", road.control.GetUserAgent(&user_agent));
  if (IsNativeClientUserAgent(user_agent.View())) {
    const CJuxObject own = EnvironmentObject(road.transaction, *JuxRef_envlanguage());
    if (IsValidObject(own) && PrimaryTag(JuxLib::CJuxString::GetChars(JuxTools::GetLanguageTag(
                                  road.transaction, own))) == PrimaryTag(lx.View())) {
      return own;
    }
  }
  return GetLanguage(road.runtime, road.transaction, lx.View());
}

// The user's own language, else the browser's; none when neither fits.
CJuxObject UserLanguage(RequestRoad& road) {
  const CJuxObject own = EnvironmentObject(road.transaction, *JuxRef_envlanguage());
  if (IsValidObject(own)) return own;
  return GetLanguage(road.runtime, road.transaction, road.AcceptLanguage().View());
}

}  // namespace

void SetRequestLanguage(RequestRoad& road) {
  AnsiStr lx;
  road.Carry(GetArgumentOrHeader(road.control, "lx", "HTTP_X_OVT_LX", lx));
  if (!road.Good()) return;
  CJuxObject language;
  if (lx.IsEmpty()) {
    language = UserLanguage(road);
  } else {
    language = lx.GetLength() >= 4 && lx.View().starts_with("JUX.") ? LanguageOfAddress(lx)
                                                                    : LanguageOfTag(road, lx);
    // The language the request asked for outlives a restored transaction
    // whose user speaks another.
    if (IsValidObject(language)) road.control.RequestLanguage() = language;
  }
  if (!IsValidObject(language)) language = RAZLang::GetDefaultLanguage(road.transaction);
  road.result = ObjectCallAction_SetLanguage(road.user, road.transaction, language);
  if (!road.Good()) SendEngineError<kEventZirkRequest>("ProcessRequest: Cannot set user language");
}

void SetRequestLocale(RequestRoad& road) {
  if (IsValidObject(EnvironmentObject(road.transaction, *JuxRef_envlocale()))) return;
  const CJuxObject locale = FindLocale(road.AcceptLanguage().View());
  if (!IsValidObject(locale)) return;
  // A locale the kernel refuses leaves the user's; the request goes on.
  if (FAILED(ObjectCallAction_SetLocale(road.user, road.transaction, locale))) {
    SendEngineError<kEventZirkRequest>("ProcessRequest: Cannot set user locale");
  }
}
