/*
 * Asks the form page action for the pages of a form and splits the objects they show into three
 * lists, which go back through the method's output parameters. The exported function gathers the
 * arguments, calls the action and returns at the first failure. CollectShownAttributes walks the
 * pages and their elements in one pass, so the three lists keep the same element order.
 */
#include "generation/formattributes.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Turns the parameter into a definite boolean, so the action receives true or false in these
// positions and not an unset value.
CJuxValue Flag(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  return JuxLib::CJuxBoolean::FromBool(JuxLib::GetParameterValue(method, index).ToBoolean());
}

// The two narrower lists are drawn from the first; an object that is both changeable and mandatory
// stands in all three.
struct ShownAttributes {
  CJuxValueArray all;
  CJuxValueArray changeable;
  CJuxValueArray mandatory;
};

ShownAttributes CollectShownAttributes(const CJuxValue& pages) {
  ShownAttributes shown;
  for (std::uint32_t p = 0; p < pages.GetValueCount(); ++p) {
    const CJuxValue elements = CJuxAggregate::FromValue(JuxLib::GetListElement(pages, p))
                                   .GetAttribute(*JuxRef_formentries());
    for (std::uint32_t e = 0; e < elements.GetValueCount(); ++e) {
      const CJuxAggregate element = CJuxAggregate::FromValue(JuxLib::GetListElement(elements, e));
      const JuxLib::CJuxObject shown_object = AggregateGetObject_entryobject(element);
      if (!JuxLib::HasValue(shown_object)) continue;
      shown.all.Append(shown_object);
      if (AggregateGetBoolean_fieldchangeable(element).ToBoolean()) {
        shown.changeable.Append(shown_object);
      }
      if (AggregateGetBoolean_fieldmandatory(element).ToBoolean()) {
        shown.mandatory.Append(shown_object);
      }
    }
  }
  return shown;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetFormAttributes(JuxLib::CJuxObject* object,
                                            JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxValue class_object = JuxLib::GetParameterValue(*method, 4);
  if (!JuxLib::HasValue(class_object)) class_object = object->GetClass();
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  CJuxValue pages;
  CJuxValue form_object = JuxLib::GetParameterValue(*method, 3);
  // The parameter numbers do not follow the argument order: 5 and 9 come before 6, while 10 and 11
  // come after it.
  const HRESULT called = ObjectCallAction_GetFormPageAttributes(
      *object, *transaction, pages, no, JuxLib::GetParameter(*method, 2), class_object, yes, yes,
      form_object, Flag(*method, 5), Flag(*method, 9), JuxLib::GetParameterValue(*method, 6),
      Flag(*method, 10), no, CJuxValue(), Flag(*method, 11));
  if (FAILED(called)) return called;
  const ShownAttributes shown = CollectShownAttributes(pages);
  // The writes go 1, 7, 8; when 7 fails, output 1 has already been set.
  if (const HRESULT hr = JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), shown.all);
      FAILED(hr)) {
    return hr;
  }
  if (const HRESULT hr = JuxLib::SetParameter(*method, 7, *JuxRef_ObjectList(), shown.changeable);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 8, *JuxRef_ObjectList(), shown.mandatory);
}
