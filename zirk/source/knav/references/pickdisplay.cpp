// What the pick list shows of its entries: an enumeration entry's text, an
// object's text with its icon, image and class, and the value as one line.
#include "framework/controltelemetry.h"
#include "framework/optionreaders.h"
#include "framework/optiontexts.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "references/objectdisplaytext.h"
#include "references/objectimageurl.h"
#include "references/scopedictionary.h"
#include "references/xmlpick.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The display mode of the enhanced option texts: the model's lines.
constexpr std::int64_t kEnhancedMode = 2;

}  // namespace

std::string CXMLPick::GetEntryText(const CJuxValue& entry) {
  const CJuxAggregate aggregate = CJuxAggregate::FromValue(entry);
  if (!GetShowReferenceOption(*this).ToBoolean()) {
    const CJuxString name = aggregate.GetStr(GetTransaction(), *JuxRef_enumnames());
    if (JuxLib::HasValue(name)) return CJuxString::ToString(name);
  }
  return CJuxString::ToString(AggregateGetString_enumreference(aggregate));
}

CXMLPick::ObjectDisplay CXMLPick::GetObjectDisplay(const CJuxObject& object,
                                                   const ObjectOptions& options) {
  ObjectDisplay display;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  if (JuxLib::HasValue(object)) {
    const CJuxString name = object.GetName(transaction);
    if (options.enhanced) {
      WytGuiBase::AnsiStr text;
      GetEnhancedObjectText(&text, transaction, object, attribute_definition,
                            CJuxString::ToAnsiStr(name),
                            JuxLib::CJuxInteger::FromInt64(kEnhancedMode));
      display.text = text.GetChars();
      CJuxValue symbol;
      DropResult("the option's symbol", BuildObjectImageUrl(transaction, object, &symbol));
      display.image_url = CJuxString::ToString(symbol);
    } else if (options.show_reference) {
      const std::string reference = CJuxString::ToString(object.GetReference());
      display.text = reference.empty() ? CJuxString::ToString(name) : reference;
    } else {
      display.text = CJuxString::ToString(name);
    }
  }
  if (options.show_icon) {
    const CJuxObject icon = JuxTools::GetObjectIcon(transaction, object);
    display.icon =
        JuxLib::HasValue(icon) ? ObjectAddressText(icon) : ObjectAddressText(*JuxRef_EmptyObject());
    display.class_name = JuxLib::HasValue(object)
                             ? CJuxString::ToString(object.GetClass().GetName(transaction))
                             : std::string();
  }
  return display;
}

HRESULT CXMLPick::GetDisplayValue(const CJuxValue* value, CJuxValue* shown) {
  if (value == nullptr || shown == nullptr) return E_POINTER;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  std::string text;
  if (pick_kind == kEnumerationPick) {
    const CJuxValueArray values = MakeEnumList(*value);
    const CJuxObject type =
        CJuxObject::FromValue(CJuxObject::FromValue(attribute_definition)
                                  .GetAttributeValue(transaction, *JuxRef_attrtype()));
    const CJuxValueArray entries = ObjectGetAggregateList_enumentries(type, transaction);
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      for (std::uint32_t k = 0; k < entries.GetCount(); ++k) {
        const CJuxAggregate entry = CJuxAggregate::FromValue(entries[k]);
        if (entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() != values[i].ToInteger()) {
          continue;
        }
        if (i > 0) text += ",";
        text += CJuxString::ToString(entry.GetStr(transaction, *JuxRef_enumnames()));
        break;
      }
    }
  } else if (pick_kind == kObjectPick) {
    CJuxValueArray objects;
    DropResult("listing the value's objects",
               objects.AssignOrEmpty(*value, JuxLib::CJuxType::OBJECT));
    for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
      if (i > 0) text += ",";
      text += CJuxString::ToString(CJuxObject::FromValue(objects[i]).GetName(transaction));
    }
  } else {
    return ReportControlErrorText("unknown type of pick control");
  }
  *shown = CJuxString::FromCStr(text.c_str());
  return S_OK;
}
