#include "juxlib/juxtoolslocalobjects.h"

#include "h/droppedresult.h"
#include "juxlib/attributeload.h"
#include "juxlib/juxtools.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"

namespace JuxTools {

using namespace JuxLib;

LocalObjectsSearch& LastLocalObjectsSearch() {
  thread_local LocalObjectsSearch search;
  return search;
}

CJuxValueArray GetLocalObjects(const CJuxTransaction& transaction, const CJuxValue& owner,
                               const CJuxValue& attribute, std::int32_t mode, bool flag,
                               std::int32_t limit, const CJuxValue&, const CJuxValue&,
                               const CJuxValue&) {
  LocalObjectsSearch& search = LastLocalObjectsSearch();
  ++search.calls;
  search.mode = mode;
  search.flag = flag;
  search.limit = limit;
  const Store& store = Store::Get();
  const CJuxObject component = store.MakeObject(kLoadPathComponent);
  search.path_definitions = transaction.GetVariable(component, kLocalObjectsPathDefinitions,
                                                    store.MakeObject(kLocalObjectsPathListType));
  search.path_indices = transaction.GetVariable(component, kLocalObjectsPathIndices,
                                                store.MakeObject(kLocalObjectsIndexListType));

  CJuxValueArray found;
  const CJuxObject holder = CJuxObject::FromValue(owner);
  const CJuxObject definition = CJuxObject::FromValue(attribute);
  if (definition == store.MakeObject(Meta::kLangLanguage)) {
    for (const ObjectId language : store.GetObjectsOfClass(transaction, Meta::kLanguage, false)) {
      if (static_cast<std::int32_t>(found.GetCount()) >= limit) break;
      DropResult("appending a language", found.Append(store.MakeObject(language)));
    }
    return found;
  }
  if (!HasValue(holder) || !HasValue(definition)) return found;
  const std::uint32_t count = holder.GetAttributeValueCount(transaction, definition);
  for (std::uint32_t i = 0; i < count && static_cast<std::int32_t>(found.GetCount()) < limit; ++i) {
    const CJuxObject object =
        CJuxObject::FromValue(holder.GetAttributeValue(transaction, definition, i));
    if (HasValue(object) && !IsGhost(transaction, object))
      DropResult("appending to found", found.Append(object));
  }
  return found;
}

}  // namespace JuxTools
