/*
 * Answers yes/no questions about numbered properties of a view node. An entry in the id's slot
 * usually decides by its flag; without one, a rule combines the base bytes, the options and other
 * entries. The public questions build a short-lived Answers object over the settings, and
 * GetFlagBits packs its results into one word. Nothing is cached, so a changed byte, option or
 * entry flag shows in the next answer.
 */
#include "viewtree/setup/itemsettings.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewtree/setup/itemproperty.h"

#include <algorithm>
#include <optional>

using JuxLib::CJuxValue;

namespace {

// The flag bit of each answer that has one.
struct FlagBit {
  std::int32_t id;
  // A bit position, not a mask: id 20 has 10, which gives the mask 0x400.
  std::int32_t bit;
};
// Each id here also needs a case in Answers::Of; without one its bit would stay clear.
constexpr FlagBit kFlagBits[] = {{8, 2},   {19, 11}, {20, 10}, {21, 14}, {23, 16}, {24, 17},
                                 {25, 18}, {26, 19}, {27, 20}, {28, 21}, {29, 22}, {33, 25},
                                 {37, 27}, {38, 28}, {39, 29}, {41, 31}, {42, 32}, {47, 35},
                                 {48, 36}, {53, 40}, {54, 23}, {55, 41}};
// A bit position fed by base byte 4, unrelated to property id 56.
constexpr std::int32_t kOptionBit0FlagBit = 56;

std::optional<std::size_t> SlotOf(std::int32_t id) {
  // The index in kSlotIds is the slot number: id 8 is the fifth id and gets slot 4.
  const auto* found = std::find(ItemSettings::kSlotIds.begin(), ItemSettings::kSlotIds.end(), id);
  if (found == ItemSettings::kSlotIds.end()) return std::nullopt;
  return static_cast<std::size_t>(found - ItemSettings::kSlotIds.begin());
}

}  // namespace

void ItemSettings::Set(std::int32_t id, ItemProperty* entry) {
  const std::optional<std::size_t> slot = SlotOf(id);
  // A null entry empties the slot, which brings the fallback rule back into force.
  if (slot) slots[*slot] = entry;
}

ItemProperty* ItemSettings::Get(std::int32_t id) const {
  const std::optional<std::size_t> slot = SlotOf(id);
  // Null means either an empty slot or an id without one; callers cannot tell the two apart.
  return slot ? slots[*slot] : nullptr;
}

bool ItemSettings::HasOption(std::int64_t option) const {
  const std::uint32_t count = options.GetValueCount();
  const CJuxValue* values = JuxLib::CJuxValueArray::GetData(options);
  // Without options the range is empty and the result false.
  return std::any_of(values, values + count,
                     [option](const CJuxValue& value) { return value.ToInteger() == option; });
}

bool ItemSettings::HasOption3(const CJuxValue& object) const {
  // The class of the object is looked up only when option 3 is present.
  return HasOption(3) &&
         JuxLib::CJuxObject::FromValue(object).HasClass(*JuxRef_ObjectAttribute()).ToBoolean();
}

namespace {

// Answers by id; nullopt for ids the table does not hold.
class Answers {
 public:
  explicit Answers(const ItemSettings& settings) : settings_(settings) {}

  std::optional<bool> Of(std::int32_t id) const;
  // An entry 20 wins over everything: with base byte 0 true and its flag false, the answer is
  // false.
  bool E() const { return Decide(20, settings_.base0 || F53()); }
  // `forced` replaces only the option test; an entry 47 with a false flag still answers false.
  bool Option11(bool forced) const { return Decide(47, forced || settings_.HasOption(11)); }

 private:
  bool Has(std::int32_t id) const { return settings_.Get(id) != nullptr; }
  // Dereferences the slot, so Has must be checked first, as Decide and the rules do.
  bool Flag(std::int32_t id) const { return settings_.Get(id)->flag; }
  bool Decide(std::int32_t id, bool fallback) const { return Has(id) ? Flag(id) : fallback; }
  bool Absent(std::int64_t option) const { return !settings_.HasOption(option); }
  bool F53() const { return Has(53) && Flag(53); }
  bool Not56OrF56() const { return Decide(56, true); }

  // A reference, so an Answers object must not outlive the settings it reads.
  const ItemSettings& settings_;
};

std::optional<bool> Answers::Of(std::int32_t id) const {
  switch (id) {
    case 5:
      // Reads the byte and not the slot, so filling slot 5 through Set alone does not change this
      // answer.
      return settings_.base0;
    case 6:
      return Decide(6, settings_.access_state);
    case 8:
      return Decide(8, settings_.base6);
    case 19:
      // Needs entries 53 and 26 both present and set; the fallback answer of 26 does not count
      // here.
      return Decide(19, settings_.base1 || (F53() && Has(26) && Flag(26)));
    case 20:
      return E();
    case 21:
      return Decide(21, E());
    case 22:
      return Decide(22, E() && Absent(32));
    case 23:
      return Decide(23, E() && Absent(28));
    case 24:
      return Decide(24, E() && Absent(5));
    case 25:
      return Decide(25, E() && Not56OrF56() && !F53());
    case 26:
      // A set entry 53 makes E true through its fallback but turns this answer off, so without an
      // entry 26 the result is false.
      return Decide(26, E() && !F53());
    case 27:
      return Decide(27, E());
    case 28:
      return Decide(28, E() && Absent(6));
    case 29:
      // Depends on base byte 3 and not on E, so entry 20 has no influence.
      return Decide(29, settings_.base3 && Absent(8));
    case 33:
      // Unlike id 25, a set entry 53 does not switch this off.
      return Decide(33, E() && Not56OrF56());
    case 37:
      return Decide(37, !F53());
    case 41:
      return Decide(41, E() && !F53() && Absent(4));
    case 42:
      return Decide(42, E() && Absent(10));
    case 47:
      return Option11(false);
    case 48:
      return Decide(48, E() && !F53() && Absent(22));
    case 53:
      return F53();
    case 54:
      return Decide(54, E());
    case 55:
      return Decide(55, !F53());
    case 38:
    case 39:
    case 56:
    case 57:
    case 62:
    case 64:
      // These ids are on unless an entry says otherwise.
      return Decide(id, true);
    default:
      // Ids such as 4, 7 and 12 have a slot but no answer and end here. QueryProperty reports that
      // as E_FAIL, Answer as false.
      return std::nullopt;
  }
}

}  // namespace

bool ItemSettings::IsEnabled() const { return Answers(*this).E(); }

bool ItemSettings::HasOption11(bool forced) const { return Answers(*this).Option11(forced); }

bool ItemSettings::IsSortEnabled() const { return Answer(26); }

bool ItemSettings::IsPagingEnabled() const { return Answer(33); }

bool ItemSettings::HasColumnMenus() const { return Answer(56); }

bool ItemSettings::Answer(std::int32_t id) const { return Answers(*this).Of(id).value_or(false); }

HRESULT ItemSettings::QueryProperty(std::int32_t id, CJuxValue* out) const {
  const std::optional<bool> answer = Answers(*this).Of(id);
  if (!answer) return E_FAIL;
  const ItemProperty* entry = Get(id);
  // The value is handed out even when the answer is false. A failed or empty value is replaced by
  // the entry's text; for other ids `out` is left untouched.
  if (id == 6 && entry != nullptr && out != nullptr) {
    *out = SUCCEEDED(entry->value.GetResult()) && entry->value.GetValueCount() > 0
               ? entry->value
               : CJuxValue(JuxLib::CJuxString::FromAnsiStr(entry->text));
  }
  // S_FALSE also passes SUCCEEDED, so callers must compare with S_OK to learn the answer.
  return *answer ? S_OK : S_FALSE;
}

std::uint64_t ItemSettings::GetFlagBits() const {
  const Answers answers(*this);
  std::uint64_t bits = base4 ? std::uint64_t{1} << kOptionBit0FlagBit : 0;
  for (const FlagBit& row : kFlagBits) {
    // The shifted one is 64 bits wide because positions go up to 41. With no entries or options
    // and all base bytes false, bits 27, 28, 29 and 41 are set, from ids 37, 38, 39 and 55.
    if (answers.Of(row.id).value_or(false)) bits |= std::uint64_t{1} << row.bit;
  }
  return bits;
}
