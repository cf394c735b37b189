// An item's option list and the option bytes that follow from it.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewtree/item/item.h"

#include <array>

namespace {

constexpr std::int64_t kCandidateOption = 3;
constexpr std::int64_t kOption26 = 26;
constexpr std::int64_t kOption27 = 27;
constexpr std::uint32_t kCandidateViewFlag = 0x40;
constexpr std::uint32_t kOption26ViewFlag = 0x10;

bool HasOption(const JuxLib::CJuxValueArray& options, std::int64_t option) {
  for (std::uint32_t i = 0; i < options.GetCount(); ++i) {
    if (options[i].ToInteger() == option) return true;
  }
  return false;
}

void SetFlag(std::uint32_t& flags, std::uint32_t flag, bool on) {
  flags = on ? (flags | flag) : (flags & ~flag);
}

}  // namespace

HRESULT Item::AssignOptions(const JuxLib::CJuxValueArray& list, const JuxLib::CJuxTransaction&) {
  // This reads the attribute member, so attribute must be set before the call, as SetupFromCell
  // does; option 3 counts only on an object attribute.
  const auto tests = [this](const JuxLib::CJuxValueArray& options) {
    const bool candidate_attribute =
        JuxLib::HasValue(attribute) && attribute.HasClass(*JuxRef_ObjectAttribute()).ToBoolean();
    return std::array<bool, 3>{HasOption(options, kCandidateOption) && candidate_attribute,
                               HasOption(options, kOption26), HasOption(options, kOption27)};
  };
  // Taken before options is overwritten, because the old list tells which settings have to be
  // withdrawn.
  const std::array<bool, 3> before = tests(options);
  options = list;
  const std::array<bool, 3> after = tests(options);
  // On an object attribute, going from a list with 3 to an empty one clears option3 and the 0x40
  // bit. With 3 in neither list, both keep the value they had, whoever set it.
  if (before[0] || after[0]) {
    option3 = after[0];
    SetFlag(view_flags, kCandidateViewFlag, after[0]);
  }
  if (before[1] || after[1]) {
    option26 = {after[1], after[1]};
    SetFlag(view_flags, kOption26ViewFlag, after[1]);
  }
  if (before[2] || after[2]) option27 = after[2];
  return S_OK;
}
