/*
 * Lists what an object refers to by walking from it breadth first. Run collects from the start
 * object and then goes along result_ while Collect appends to it. Collect gathers candidates
 * through CollectFromAttributes, which calls itself for aggregates and passes the step text to
 * CollectFromExpression; both hand what they find to Visit. visited_ is shared by the whole walk,
 * so references in a circle come to an end, and candidates reach result_ only through the rights
 * filter. The other use cases answer an empty list and build a display line.
 */
#include "generation/fileusecases/relatedobjects.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/kerneltokenreader.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsallowed.h"
#include "language/texts/attributevalue.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Expressions of an object's text parse with the kernel's options 10.
constexpr std::uint32_t kExpressionOptions = 10;
// The rights filter's mode of objects offered for reading.
constexpr std::uint32_t kReadMode = 2;

bool Contains(const CJuxValueArray& list, const CJuxValue& object) {
  return JuxLib::ValueArrayFindObject(list, object, 0) != JuxLib::kNotFound;
}

// All values of `definition` on `holder` (an object or an aggregate).
HRESULT ReadAll(const CJuxTransaction& transaction, const CJuxValue& holder,
                const CJuxObject& definition, CJuxValue& values) {
  // The flag is not looked at; callers go by the number of values they get.
  bool found = true;
  return LoadAttributeValue(transaction, holder, definition, 0, true, values, &found);
}

}  // namespace

// status_ is declared as the first member, so the runtime is booted before start_class_ and
// stop_class_ are looked up. Moving its declaration would change that order.
RelatedObjectsCollector::RelatedObjectsCollector(const CJuxTransaction& transaction,
                                                 const CJuxObject& start,
                                                 const CJuxObject& excluded)
    : status_(JuxLib::CJuxRuntime::BootStatic()),
      transaction_(transaction),
      start_(start),
      excluded_(excluded),
      start_class_(start.GetClass(false)),
      stop_class_(*JuxRef_ComponentObject()) {
  // With the start object already marked as visited, a reference back to it is not listed.
  if (SUCCEEDED(status_)) status_ = visited_.Append(start);
}

HRESULT RelatedObjectsCollector::Run() {
  if (SUCCEEDED(status_)) status_ = Collect(start_);
  // The count is read anew on each pass because Collect appends to result_. If the start gives
  // node b and card 0, b is skipped as one of the start's class, card 0 is followed and adds card
  // 2, and card 2 then gets its own turn.
  for (std::uint32_t i = 0; SUCCEEDED(status_) && i < result_.GetCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(result_[i]);
    if (entry.HasClass(start_class_).ToBoolean()) continue;
    status_ = Collect(entry);
  }
  return status_;
}

HRESULT RelatedObjectsCollector::Collect(const CJuxObject& object) {
  CJuxObject current = object.GetClass(false);
  // An object whose class does not derive from the component-object class has no attributes to
  // follow; that is a success, not an error.
  if (!current.IsClass(stop_class_)) return S_OK;
  CJuxValueArray found;
  CJuxValueArray classes;
  HRESULT hr = S_OK;
  while (SUCCEEDED(hr) && JuxLib::HasValue(current) && !(current == stop_class_)) {
    // Without this check a chain of base classes that leads back to itself would keep the loop
    // running. What was found up to here is still filtered and listed.
    if (Contains(classes, current)) {
      WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "relatedobjects", __LINE__,
                            "Collect: the base classes of %s repeat at %s",
                            object.GetAddress().GetChars(), current.GetAddress().GetChars());
      break;
    }
    hr = classes.Append(current);
    if (SUCCEEDED(hr)) {
      hr = CollectFromAttributes(object, ObjectGetObjectList_classattributes(current, transaction_),
                                 found);
    }
    current = JuxLib::CJuxRuntime::GetBaseObjectClass(current);
  }
  if (FAILED(hr) || found.GetCount() == 0) return hr;
  // The filter takes the candidates in and leaves the permitted ones in the same value. It is
  // given start_, not `object`, so the start object stays the context of the check throughout the
  // walk.
  CJuxValue allowed = found;
  hr = JuxTools::FilterAllowedObjects(transaction_, allowed, start_, excluded_, kReadMode, nullptr,
                                      CJuxValue());
  if (FAILED(hr)) return hr;
  // Appending starts only after the filter has succeeded, so a refusal leaves result_ as it was.
  // Candidates the filter removed stay in visited_ and are not offered again later.
  for (std::uint32_t i = 0; i < allowed.GetValueCount(); ++i) {
    hr = result_.Append(CJuxValueArray::GetData(allowed)[i]);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RelatedObjectsCollector::Visit(const CJuxValue& object, CJuxValueArray& found) {
  // Blank values are accepted and skipped, so callers can pass on whatever they read without
  // testing it.
  if (!JuxLib::HasValue(object) || Contains(visited_, object)) return S_OK;
  HRESULT hr = visited_.Append(object);
  if (SUCCEEDED(hr)) hr = found.Append(object);
  return hr;
}

HRESULT RelatedObjectsCollector::CollectFromExpression(const CJuxValue& holder,
                                                       CJuxValueArray& found) {
  CJuxValue text;
  bool has = true;
  // A holder without a step text, or one that does not parse, names no
  // objects.
  DropResult("loading the step text",
             LoadAttributeValue(transaction_, holder, *JuxRef_steptext(), 0, false, text, &has));
  const char* chars = JuxLib::CJuxString::GetChars(text.Scalar());
  if (chars == nullptr || *chars == '\0') return S_OK;
  KernelTokenReader reader;
  DropResult(
      "parsing the step text",
      ParseKernelExpression(reader, transaction_, WytGuiBase::AnsiStr(chars), kExpressionOptions));
  while (reader.Next()) {
    // A token that stands for no object gives a blank value, which Visit ignores.
    const HRESULT hr = Visit(reader.GetObject(true), found);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RelatedObjectsCollector::CollectFromAttributes(const CJuxValue& holder,
                                                       const CJuxValue& definitions,
                                                       CJuxValueArray& found) {
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; SUCCEEDED(hr) && i < definitions.GetValueCount(); ++i) {
    const CJuxObject definition = CJuxObject::FromValue(CJuxValueArray::GetData(definitions)[i]);
    // Nested calls come through here too, so the computed attribute is also skipped among the
    // fields of an aggregate.
    if (definition == excluded_) continue;
    const CJuxObject kind = definition.GetClass(false);
    // The step text is recognised by its definition, not by its kind, and is parsed instead of
    // being read as a list of objects.
    if (definition == *JuxRef_steptext()) {
      hr = CollectFromExpression(holder, found);
    } else if (kind == *JuxRef_ObjectAttribute()) {
      CJuxValue objects;
      hr = ReadAll(transaction_, holder, definition, objects);
      for (std::uint32_t k = 0; SUCCEEDED(hr) && k < objects.GetValueCount(); ++k) {
        hr = Visit(CJuxValueArray::GetData(objects)[k], found);
      }
    } else if (kind == *JuxRef_AggregateAttribute()) {
      CJuxValue aggregates;
      hr = ReadAll(transaction_, holder, definition, aggregates);
      // each[0] below needs at least one aggregate. After a failure, `continue` leads to the loop
      // condition, which ends the loop and returns the status.
      if (FAILED(hr) || aggregates.GetValueCount() == 0) continue;
      const CJuxValue* each = CJuxValueArray::GetData(aggregates);
      const CJuxObject type = CJuxAggregate::FromValue(each[0]).GetTypeDefinition();
      // The fields are read once, from the first aggregate's type, and used for all of them, so
      // the values of one attribute are expected to share a type.
      const CJuxValueArray fields = ObjectGetObjectList_aggrattributes(type, transaction_);
      for (std::uint32_t k = 0; SUCCEEDED(hr) && k < aggregates.GetValueCount(); ++k) {
        // The depth follows the aggregates actually stored, not their types: a type that contains
        // itself ends at the value without further parts.
        hr = CollectFromAttributes(each[k], fields, found);
      }
    }
  }
  return hr;
}

OVT_EXPORT HRESULT OVTZIRKAttrRelatedGet(CJuxObject* object, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxObject excluded =
      CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef()));
  RelatedObjectsCollector collector(*transaction, *object, excluded);
  const HRESULT hr = collector.Run();
  if (FAILED(hr)) return hr;
  return JuxLib::SetParameter(*method, 2, *JuxRef_ObjectList(), collector.GetResult());
}

OVT_EXPORT HRESULT OVTZIRKAttrRelatedSet(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  return JuxLib::SetParameter(*method, 2, *JuxRef_ObjectList(), CJuxValueArray());
}

OVT_EXPORT HRESULT OVTZIRKAttrApplyToGetDisp(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  JuxLib::GetParameterValue(*method, 1);
  const CJuxValue entries = JuxLib::GetParameter(*method, 3);
  std::string text;
  if (entries.GetValueCount() > 0) {
    const CJuxAggregate first = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[0]);
    const CJuxValueArray targets = AggregateGetObjectList_targetobjects(first);
    // Each part of the line is optional and brings its own separator, so an entry with only the
    // branch "main" shows as "{main}".
    if (targets.GetCount() > 0 && JuxLib::HasValue(targets[0])) {
      text += CJuxObject::FromValue(targets[0]).GetReference(false).GetChars();
    }
    const JuxLib::CJuxString name = AggregateGetString_stepname(first);
    if (JuxLib::HasValue(name)) text += std::string("!") + name.GetChars();
    const JuxLib::CJuxString branch = AggregateGetString_templatebranch(first);
    if (JuxLib::HasValue(branch)) text += std::string("{") + branch.GetChars() + "}";
    if (entries.GetValueCount() > 1) {
      // The count includes the first entry: three entries end in "[3]". If the first entry is
      // empty, the line consists of this part alone.
      text += ", ... [" + std::to_string(entries.GetValueCount()) + "]";
    }
  }
  // An empty line is answered as a blank value instead of an empty string.
  const CJuxValue display = text.empty() ? CJuxValue() : JuxLib::CJuxString::FromCStr(text.c_str());
  return JuxLib::SetParameterValue(*method, 2, *JuxRef_String(), display, 0);
}
