#include "h/listgroupmodes.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

namespace {

constexpr std::int64_t kGroupByValue = 1;

}  // namespace

void ListGroupModes(const JuxLib::CJuxValue&, JuxLib::CJuxValueArray& numbers,
                    JuxLib::CJuxValueArray& texts, bool) {
  // A list that cannot grow offers no mode: both stay in step.
  if (FAILED(numbers.Append(JuxLib::CJuxEnum::FromInt64(kGroupByValue)))) return;
  if (FAILED(texts.Append(JuxStringRef_StrGroupByValue()->GetString()))) {
    DropResult("list group modes: dropping the mode without text",
               numbers.Trunc(numbers.GetCount() - 1));
  }
}
