/*
 * Finds a view's text record by object id and current language id, or makes one, so the same
 * object gets a second record after a change of language.
 */
#include "viewtree/scopes/objecttextrecord.h"

#include "juxlib/juxruntime.h"

ObjectTextRecord* FindObjectTextRecord(ObjectTextRecordList& list,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& object) {
  const JuxLib::CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  ObjectTextRecordList::Node* previous = nullptr;
  for (auto* node = list.GetHead(); node != nullptr; previous = node, node = node->next) {
    ObjectTextRecord* record = node->element;
    if (record->object.GetID() == object.GetID() && record->language.GetID() == language.GetID()) {
      // The list is singly linked, so the move needs the node before this one; it is null at the
      // head.
      list.MoveToHead(previous, node);
      return record;
    }
  }
  auto* record = new ObjectTextRecord(transaction, object, language);
  if (!list.Append(record)) {
    // The list did not take the record, so it is freed here and the caller gets null.
    delete record;
    return nullptr;
  }
  return record;
}
