/*
 * Writes one object to an XML file as an action called with a method value. DumpObjectXml reads
 * the object and the path from the parameters, checks that the object has a class, then writes the
 * root element and, through WriteAttribute, an element for each attribute that ClassAttributes
 * collects. One HRESULT runs through all the writer calls, so the first failure stops the writing
 * and is what the caller gets.
 */
#include "juxlib/dumpactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "wytxml/xmlwriter.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace JuxLib {

namespace {

// The attributes `class_id` and its bases list, each once, the class's own
// first.
std::vector<ObjectId> ClassAttributes(const CJuxTransaction& transaction, ObjectId class_id) {
  const Store& store = Store::Get();
  std::vector<ObjectId> attributes;
  std::unordered_set<ObjectId> seen;
  std::vector<ObjectId> classes{class_id};
  std::unordered_set<ObjectId> visited;
  // The list grows while it is walked, hence the index instead of an iterator. Bases join at the
  // end: for a class with bases A and B the order is the class, A, B, then the bases of A and of
  // B.
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // A base reached by two paths is listed twice but read once; this also ends the walk if the
    // bases form a circle.
    if (!visited.insert(classes[i]).second) continue;
    const CJuxValue listed =
        store.MakeObject(classes[i])
            .GetAttribute(transaction, store.MakeObject(Meta::kClassAttributes));
    for (std::uint32_t k = 0; k < listed.GetValueCount(); ++k) {
      const ObjectId attribute = CJuxObject::FromValue(GetListElement(listed, k)).GetID();
      if (attribute != 0 && seen.insert(attribute).second) attributes.push_back(attribute);
    }
    for (const ObjectId base : store.GetBaseClasses(classes[i])) classes.push_back(base);
  }
  return attributes;
}

// A value that cannot be converted becomes an empty text and does not stop the dump.
std::string TextOf(const CJuxValue& value) {
  CJuxValue text;
  if (FAILED(ConvertValue(CJuxType::STRING, value, text))) return {};
  return CJuxString::GetChars(text);
}

HRESULT WriteAttribute(WytOssXml::CXmlFileWriter& writer, const CJuxTransaction& transaction,
                       const CJuxObject& object, ObjectId attribute_id) {
  const CJuxObject attribute = Store::Get().MakeObject(attribute_id);
  const CJuxValue values = object.GetAttribute(transaction, attribute);
  // An attribute without values leaves no element, and that counts as success.
  if (values.GetValueCount() == 0) return S_OK;
  HRESULT hr = writer.StartElement("attribute");
  if (SUCCEEDED(hr)) hr = writer.WriteAttribute("address", attribute.GetAddress().GetChars());
  if (SUCCEEDED(hr)) hr = writer.WriteAttribute("name", attribute.GetReference(false).GetChars());
  for (std::uint32_t k = 0; SUCCEEDED(hr) && k < values.GetValueCount(); ++k) {
    hr = writer.StartElement("value");
    if (SUCCEEDED(hr)) hr = writer.WriteText(TextOf(GetListElement(values, k)));
    if (SUCCEEDED(hr)) hr = writer.EndElement();
  }
  return SUCCEEDED(hr) ? writer.EndElement() : hr;
}

HRESULT DumpObjectXml(ActionContext& call) {
  const CJuxObject object = CJuxObject::FromValue(GetParameterValue(call.method, 3));
  const std::string path = CJuxString::GetChars(GetParameterValue(call.method, 4));
  const std::optional<ObjectRef> ref = Store::RefOf(object);
  const ObjectId class_id = ref ? Store::Get().GetClass(call.transaction, *ref) : 0;
  // Tested before the file is opened, so a missing object leaves an existing file at the path
  // untouched.
  if (class_id == 0) return RaiseKernelErrorAddressing(Meta::kErrNoObject, object.GetID());
  WytOssXml::CXmlFileWriter writer;
  HRESULT hr = writer.Open(path);
  if (SUCCEEDED(hr)) hr = writer.StartElement("object");
  if (SUCCEEDED(hr)) hr = writer.WriteAttribute("address", object.GetAddress().GetChars());
  if (SUCCEEDED(hr)) {
    hr = writer.WriteAttribute("class", Store::Get().MakeObject(class_id).GetAddress().GetChars());
  }
  if (SUCCEEDED(hr))
    hr = writer.WriteAttribute("name", object.GetName(call.transaction).GetChars());
  for (const ObjectId attribute : ClassAttributes(call.transaction, class_id)) {
    if (FAILED(hr)) break;
    hr = WriteAttribute(writer, call.transaction, object, attribute);
  }
  // Close runs after a failure too, but its result counts only when the writing went well;
  // otherwise the earlier error is returned.
  const HRESULT closed = writer.Close();
  return FAILED(hr) ? hr : closed;
}

}  // namespace

void RegisterDumpActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionDumpObjectXml, DumpObjectXml);
}

}  // namespace JuxLib
