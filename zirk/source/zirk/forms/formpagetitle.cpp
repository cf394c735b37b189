/*
 * Takes the first non-empty of up to four texts as the page title. Only the form's own is parsed
 * as a template; text from object data is kept literal, so template marks in it are not evaluated.
 */
#include "forms/formpagetitle.h"

#include "h/juxrefs.h"

namespace {

WytGuiBase::AnsiStr StringOf(const ViewSetup& setup, const JuxLib::CJuxObject& object,
                             const JuxLib::CJuxObject& attribute) {
  // A missing object reads as an empty text, which sends the caller on to its next choice.
  if (!JuxLib::HasValue(object)) return {};
  return JuxLib::CJuxString::ToAnsiStr(object.GetStr(setup.transaction, attribute));
}

}  // namespace

HRESULT GetFormPageTitle(const ViewSetup& setup, const JuxLib::CJuxObject& form,
                         const JuxLib::CJuxObject& object, HtmlTemplate& title, bool& from_object) {
  from_object = false;
  if (const WytGuiBase::AnsiStr own = StringOf(setup, form, *JuxRef_formtitle()); !own.IsEmpty()) {
    return title.Parse(own);
  }
  WytGuiBase::AnsiStr text = StringOf(setup, object, *JuxRef_objecttitle());
  // Set before the fallbacks, so a caption or name leaves it false.
  from_object = !text.IsEmpty();
  if (text.IsEmpty()) text = StringOf(setup, object, *JuxRef_objcaption());
  if (text.IsEmpty()) {
    JuxLib::CJuxObject view_object;
    if (SUCCEEDED(view_object.Assign(setup.owner)) && JuxLib::HasValue(view_object)) {
      text = JuxLib::CJuxString::ToAnsiStr(view_object.GetName(setup.transaction));
    }
  }
  return title.SetLiteral(text);
}
