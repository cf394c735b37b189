/*
 * Puts together the menu prefix, the option marks chosen by the context's flags and the joined
 * context fields, in that fixed order.
 */
#include "references/menuoptionstring.h"

#include "h/argumentrecord.h"
#include "juxlib/uictx.h"

using JuxLib::CJuxValue;

namespace {

// The constants need 64 bits, because bit 56 lies beyond a 32-bit integer.
constexpr std::uint64_t kFlagCreate = 1ull << 17;
constexpr std::uint64_t kFlagSearch = 1ull << 21;
constexpr std::uint64_t kFlagExplore = 1ull << 56;

// A blank value gives the empty text, so its field is empty.
WytGuiBase::AnsiStr AddressOf(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return WytGuiBase::AnsiStr();
  return WytGuiBase::AnsiStr(
      JuxLib::CJuxString::GetChars(JuxLib::CJuxObject::FromValue(value).GetAddress()));
}

}  // namespace

std::string BuildMenuOptionString(UICtx& context, const CJuxValue& object, bool edit,
                                  const CJuxValue& menu) {
  // The menu's address is put in place, never used as a format.
  std::string text = JuxLib::HasValue(menu)
                         ? "[weightedmenu:" + std::string(AddressOf(menu).View()) + "]"
                         : "[weightedmenu:%s]";
  const std::uint64_t flags = context.GetFlags();
  // Creation is marked when its bit is clear, the other two when theirs are set: flags of 0 add
  // only [create:0].
  if ((flags & kFlagCreate) == 0) text += "[create:0]";
  if ((flags & kFlagSearch) != 0) text += "[search:1]";
  if ((flags & kFlagExplore) != 0) text += "[explore:1]";
  ArgumentRecord record;
  record.object = AddressOf(context.GetCurrentObject());
  record.view = AddressOf(object);
  if (!edit) record.edit_mark = '0';
  return text + std::string(JoinKeyParts(record).View());
}
