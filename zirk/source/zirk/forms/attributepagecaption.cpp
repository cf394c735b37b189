/*
 * Chooses one of three texts to head an attribute page, first by the view flags, then by
 * caption_from_object. A kernel name goes through Parse as template source, while object data goes
 * through SetLiteral, so that its characters are not read as template syntax.
 */
#include "forms/attributepagecaption.h"

#include "h/juxrefs.h"
#include "wytgui/fmtargs.h"

using JuxLib::CJuxString;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::uint32_t kPagePerAttributeFlag = 0x1;

AnsiStr ObjectText(const ViewSetup& setup, const JuxLib::CJuxObject& object,
                   const JuxLib::CJuxObject& attribute) {
  return CJuxString::ToAnsiStr(object.GetStr(setup.transaction, attribute));
}

}  // namespace

HRESULT GetAttributePageCaption(const ViewSetup& setup, const JuxLib::CJuxObject& object,
                                const JuxLib::CJuxObject& attribute, bool caption_from_object,
                                HtmlTemplate& caption) {
  if ((setup.flags & kPagePerAttributeFlag) != 0) {
    return caption.Parse(CJuxString::ToAnsiStr(attribute.GetName(setup.transaction)));
  }
  if (!caption_from_object)
    return caption.SetLiteral(ObjectText(setup, object, *JuxRef_objcaption()));
  AnsiStr text = ObjectText(setup, object, *JuxRef_objecttitle());
  // An empty title would leave the page without a heading, so the object's caption is fitted into
  // the attributes-of text instead.
  if (text.IsEmpty()) {
    const AnsiStr own = ObjectText(setup, object, *JuxRef_objcaption());
    text = AnsiStr(WytGuiBase::FmtArgs(JuxStringRef_StrAttributesOf()->GetChars(), {own.View()}));
  }
  return caption.SetLiteral(text);
}
