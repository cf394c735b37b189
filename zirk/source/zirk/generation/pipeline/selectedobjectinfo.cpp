#include "generation/pipeline/selectedobjectinfo.h"

#include "generation/pagesupport/documentwritercalls.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"

#include <array>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// What the information action answers for the described object.
struct ObjectInformation {
  CJuxValue information;
  CJuxValue list;
  CJuxValue text;
  CJuxValue number;
};

// The trail's entry before the last leads back: its object is the previous
// object, and its form view, else its view, the selected object.
CJuxValue TakePreviousEntry(const ViewProcessContext& context, CJuxValue& selected) {
  const CJuxValueArray& trail = context.breadcrumb;
  if (trail.GetCount() < 2) return CJuxValue();
  const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(trail[trail.GetCount() - 2]);
  const JuxLib::CJuxObject form_view = AggregateGetObject_startformview(entry);
  selected = JuxLib::HasValue(form_view) ? CJuxValue(form_view)
                                         : CJuxValue(AggregateGetObject_startview(entry));
  return AggregateGetObject_startobject(entry);
}

// The first option the context object offers for the previous and the
// selected object; blank when none.
CJuxValue ActionOption(const ViewProcessContext& context, const CJuxValue& previous,
                       const CJuxValue& selected) {
  CJuxValue options = CJuxValueArray();
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  const CJuxValue blank;
  const CJuxValue asking = JuxLib::CJuxObject(*JuxRef_GetObjectInformation());
  std::array<CJuxValue*, 7> arguments{&options,
                                      const_cast<CJuxValue*>(&previous),
                                      const_cast<CJuxValue*>(&selected),
                                      const_cast<CJuxValue*>(&yes),
                                      const_cast<CJuxValue*>(&no),
                                      const_cast<CJuxValue*>(&blank),
                                      const_cast<CJuxValue*>(&asking)};
  // Only the first argument is written back (out mask 1).
  DropResult("reading the object's action options",
             JuxLib::CJuxObject::FromValue(context.object)
                 .CallActionEx(context.transaction, *JuxRef_GetObjectActionOptions(),
                               static_cast<std::uint32_t>(arguments.size()), 1, arguments.data()));
  CJuxValueArray list;
  if (FAILED(list.AssignOrEmpty(options)) || list.GetCount() == 0) return CJuxValue();
  return list[0];
}

bool Holds(const CJuxValue& value) { return JuxLib::HasValue(value) || value.GetValueCount() > 0; }

}  // namespace

void WriteSelectedObjectInfo(AppView& view, ViewProcessContext& context, const CJuxValue& object,
                             CJuxValue& selected) {
  if (context.breadcrumb.GetCount() == 0) return;
  const CJuxValue described = Holds(object) ? object : context.object;
  ObjectInformation found;
  DropResult("reading the object's information",
             ObjectCallAction_GetObjectInformation(JuxLib::CJuxObject::FromValue(described),
                                                   context.transaction, found.information,
                                                   found.list, found.text, found.number, selected)
                 .GetStatus());
  const CJuxValue previous = TakePreviousEntry(context, selected);
  const CJuxValue option = ActionOption(context, previous, selected);
  if (!Holds(found.list) && !Holds(option) && !Holds(found.text)) return;
  CJuxValueArray list;
  DropResult("listing the object's information", list.AssignOrEmpty(found.list));
  const char* text = JuxLib::CJuxString::GetChars(found.text);
  const JuxLib::JuxTag tag = found.number.GetTag();
  const std::int64_t number = tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kFloat
                                  ? found.number.ToInteger()
                                  : 0;
  DropResult("writing the object's information",
             CallDocumentWriter(view.document, context, [&](IDocumentWriter& writer) {
               const HRESULT written =
                   writer.WriteObjectInfo(&found.information, &list, &option, text, number);
               return FAILED(written) ? written : writer.EndElement(0, 0, 0);
             }));
}
