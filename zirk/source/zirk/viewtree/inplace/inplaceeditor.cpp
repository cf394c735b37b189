/*
 * Writes the text of the expression that asks the model for a cell's editor, and sorts the model's
 * answer by the class of its first object. The two functions share no state. The text has to be
 * evaluated between them, and the second one takes the result.
 */
#include "viewtree/inplace/inplaceeditor.h"

#include "h/juxrefs.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxType;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kHead = "juxobj.OVTMOSKUI@1.1001:CPGetCellEditApplication(";

// Appends the address of the object `value` holds; false when it holds no
// object the kernel knows.
bool AppendAddress(const CJuxValue& value, std::string& text) {
  const CJuxObject object = CJuxObject::FromValue(value);
  if (!JuxLib::HasValue(object.GetClass())) return false;
  text += object.GetAddress().GetChars();
  return true;
}

bool IsOfClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_ref) {
  return object.HasClass(*class_ref).ToBoolean();
}

}  // namespace

bool BuildInplaceEditorExpression(const CJuxValue& object_class,
                                  const CJuxValue& attribute_definition,
                                  const JuxLib::CJuxValueArray& path, std::string& text) {
  std::string built(kHead);
  bool usable = AppendAddress(object_class, built);
  built += ',';
  usable = usable && AppendAddress(attribute_definition, built);
  if (path.GetCount() > 0) {
    built += ",[";
    for (std::uint32_t i = 0; usable && i < path.GetCount(); ++i) {
      if (i > 0) built += ',';
      usable = AppendAddress(path[i], built);
    }
    built += ']';
  }
  built += ')';
  // After a failure the commas and brackets were still added, so the broken text is dropped here
  // and the caller gets either a whole expression or an empty one.
  text = usable ? std::move(built) : std::string();
  return usable;
}

InplaceEditor ReadInplaceEditorAnswer(const CJuxValue& answer) {
  InplaceEditor editor;
  const CJuxType type = answer.GetType();
  if (type != CJuxType::OBJECT && type != CJuxType::OBJECTARRAY) return editor;
  const CJuxObject first = CJuxObject::FromValue(answer);
  editor.found = true;
  if (IsOfClass(first, JuxRef_WebApplication())) {
    editor.application = first;
  } else if (IsOfClass(first, JuxRef_ViewDefinition())) {
    editor.view = first;
  } else if (IsOfClass(first, JuxRef_FormPage())) {
    editor.form = first;
  } else if (IsOfClass(first, JuxRef_AttributeDefinition())) {
    // The whole answer is kept and not just `first`, so an attribute definition followed by an
    // application arrives with both values.
    editor.method = answer;
  } else {
    editor.found = false;
  }
  return editor;
}
