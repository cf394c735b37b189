/*
 * Turns the facts of a menu request into hint numbers by running down a fixed table of rules. The
 * order of the table is the order of the appended hints.
 */
#include "menus/unwantedhints.h"

#include "h/droppedresult.h"

namespace {

struct HintRule {
  std::int64_t hint;
  bool (*applies)(const MenuRequestFacts&);
  // Skips the rule when its hint is in the list already, whether the caller or an earlier rule put
  // it there.
  bool once;
};

constexpr HintRule kRequestHints[] = {
    {6, [](const MenuRequestFacts& f) { return !f.creation_allowed; }, true},
    {17, [](const MenuRequestFacts& f) { return f.no_access_manage; }, false},
    {9, [](const MenuRequestFacts& f) { return f.menu_context != 6; }, false},
    {10, [](const MenuRequestFacts& f) { return !f.client_clipboard; }, false},
    {11, [](const MenuRequestFacts& f) { return f.selected > 1; }, false},
    {12, [](const MenuRequestFacts& f) { return f.selected < 2; }, false},
    {19, [](const MenuRequestFacts& f) { return !f.search_mode; }, false},
    {13, [](const MenuRequestFacts& f) { return f.mobile_phone; }, false},
    {16, [](const MenuRequestFacts& f) { return f.mobile_app_or_teams; }, false},
    {10, [](const MenuRequestFacts& f) { return f.mobile_app_or_teams; }, false},
    {14, [](const MenuRequestFacts& f) { return f.address_differs; }, false},
    {18, [](const MenuRequestFacts& f) { return f.edit_object_pointer_256; }, false},
};

}  // namespace

void AppendRequestHints(JuxLib::CJuxValueArray& hints, const MenuRequestFacts& facts) {
  // Default facts give 9, 10 and 12. With mobile_app_or_teams also set the result is 9, 10, 12,
  // 16, 10, since neither rule for 10 is marked once.
  for (const HintRule& rule : kRequestHints) {
    if (!rule.applies(facts) || (rule.once && HasHint(hints, rule.hint))) continue;
    // A failed append does not end the loop; the later rules still run.
    DropResult("appending an unwanted hint", hints.Append(JuxLib::CJuxEnum::FromInt64(rule.hint)));
  }
}

bool HasHint(const JuxLib::CJuxValue& hints, std::int64_t hint) {
  return JuxLib::ValueArrayFindInteger(hints, JuxLib::CJuxInteger::FromInt64(hint), 0) !=
         JuxLib::kNotFound;
}

// 15 lies between the two conditions, so it disables an entry and does not hide it.
bool HintHidesEntry(std::int64_t kind) { return (kind >= 10 && kind <= 14) || kind == 16; }
