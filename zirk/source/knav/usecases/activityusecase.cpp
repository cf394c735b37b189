// The activity entries of a list of objects, as a page-data document.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "usecases/documentparameter.h"
#include "usecases/libraryusecases.h"
#include "wytgui/textiterator.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The objects that ";"-joined addresses and model references name, in
// order, up to the first piece that names none.
CJuxValueArray SplitObjectNames(const std::string& text) {
  CJuxValueArray objects;
  if (text.empty()) return objects;
  WytGuiBase::SliceIterator pieces(text, ";");
  while (pieces.ToNext()) {
    const std::string piece(pieces.GetSlice());
    const CJuxObject named = piece.starts_with("JUX.")
                                 ? JuxLib::CJuxRuntime::GetObjectA(piece.c_str(), true)
                                 : JuxLib::CJuxRuntime::GetAttributeDefinition(piece.c_str(), true);
    if (!JuxLib::HasValue(named)) break;
    DropResult("activity: the named objects", objects.Append(named));
  }
  return objects;
}

}  // namespace

OVT_EXPORT HRESULT OVTKNAVGetObjectActivity(CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                            JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  CRpcCtx<CmGen::CommonSchema> document;
  const std::string names =
      JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(*method, 1, *JuxRef_String()));
  const CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  CJuxValue entries = CJuxValueArray();
  // The kernel's answers are taken as they come: a failed call leaves its
  // list empty and the document is written from what there is.
  DropResult("activity: the kernel's objects",
             ObjectCallAction_ActivityObjects(user, *transaction, SplitObjectNames(names), entries,
                                              JuxLib::CJuxBoolean::FromBool(false)));
  CJuxValueArray objects;
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    DropResult("activity: the objects of the entries",
               objects.Append(AggregateGetObject_activityobject(
                   CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i)))));
  }
  CJuxValue activities = CJuxValueArray();
  if (objects.GetCount() != 0) {
    DropResult("activity: the kernel's entries",
               ObjectCallAction_ActivityEntries(user, *transaction, objects, activities));
  }
  // Writing fails only when the buffer does, which serialising reports.
  DropResult("activity: the list",
             document.WriteElement(CmGen::CommonSchema::Element::kActivityList, nullptr, {}));
  for (std::uint32_t i = 0; i < activities.GetValueCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(activities, i));
    const std::string text = JuxLib::CJuxString::GetChars(AggregateGetString_activitytext(entry));
    const std::string address =
        JuxLib::CJuxString::GetChars(AggregateGetObject_activityobject(entry).GetAddress());
    const std::string count = JuxLib::CJuxString::GetChars(AggregateGetString_activitycount(entry));
    DropResult("activity: an entry",
               document.WriteActivity(ElementValue::FromText(text), ElementValue::FromText(address),
                                      ElementValue::FromText(count)));
    DropResult("activity: closing an entry", CmGen::CloseSchemaElement(document));
  }
  DropResult("activity: closing the list", CmGen::CloseSchemaElement(document));
  return SetDocumentParameter(document, *method, 2);
}
