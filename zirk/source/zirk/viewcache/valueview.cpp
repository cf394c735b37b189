/*
 * Turns an object into a short text and writes it as the HTML answer; the text falls back from the
 * name to the reference to a fixed marker.
 */
#include "viewcache/valueview.h"

#include "request/appcontrol.h"
#include "viewcache/htmlanswer.h"

#include <string>

namespace {

std::string ObjectText(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& value) {
  // The tag is tested first, so the conversion below gets only an object that has a value.
  if (value.GetTag() != JuxLib::JuxTag::kObject || !JuxLib::HasValue(value)) return "(none)";
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
  std::string text = object.GetName(transaction).GetChars();
  return text.empty() ? object.GetSimpleReference().GetChars() : text;
}

}  // namespace

HRESULT GetValueViewHelper(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& object, APPControl& adapter,
                           const JuxLib::CJuxValue&, std::string_view, std::string_view,
                           const JuxLib::CJuxValue&) {
  return WriteHtmlAnswer(adapter, ObjectText(transaction, object));
}
