/*
 * Reads names, mode attributes and form entries through the caller's transaction to answer small
 * questions about nodes and views, keeping no state between calls.
 */
#include "forms/nodematch.h"

#include "h/juxrefs.h"
#include "juxlib/juxtoolsclasses.h"
#include "wytgui/textmatch.h"

#include <string>

bool MatchNodeName(const JuxLib::CJuxTransaction& transaction, std::string_view pattern,
                   std::string_view name, const JuxLib::CJuxObject& object) {
  std::string text(name);
  // The object is read only on this path, so a caller that gives a name may pass a blank object.
  if (text.empty()) text = JuxLib::CJuxString::GetChars(object.GetName(transaction));
  return WytGuiBase::MatchStr(text, pattern, false, true, '?', '*', true);
}

bool IsDropTargetView(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& view) {
  if (!ObjectGetBoolean_attrownmode(view, transaction).ToBoolean()) return true;
  for (JuxLib::CJuxObjectCache* mode :
       {JuxRef_attrmodechange(), JuxRef_attrmodeselect(), JuxRef_attrmodecreate()}) {
    if (view.HasAttributeValue(transaction, *mode).ToBoolean()) return true;
  }
  return false;
}

JuxLib::CJuxObject EntryView(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxAggregate& entry) {
  JuxLib::CJuxObject shown = AggregateGetObject_entryobject(entry);
  // The replacement comes before the view test, so the test judges the embedded object. It goes
  // one step deep only.
  if (JuxLib::HasValue(shown) && shown.HasClass(*JuxRef_EmbeddedFormObject()).ToBoolean()) {
    shown = ObjectGetObject_embeddedobject(shown, transaction);
  }
  return JuxTools::IsView(transaction, shown) ? shown : JuxLib::CJuxObject();
}
