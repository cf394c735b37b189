/*
 * Applies a view-kind choice from the client to a list's column settings. SelectViewKind splits
 * the argument, stores a slide interval in the user environment in its own transaction, then picks
 * or creates the view-kind entry for the kind. It marks that entry selected and writes the nested
 * values back from the inside out, into the customization's "columns" entry. The interval and the
 * entry are independent: a failure to store the interval is traced and does not stop the
 * selection.
 */
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/viewkind.h"
#include "juxlib/juxruntime.h"
#include "lists/columnrecords.h"
#include "lists/columnsettingsstore.h"
#include "lists/xmllistview.h"
#include "wytgui/numbers.h"
#include "wytgui/trace.h"

#include <optional>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// "THUMB_SELECT"'s argument: kind "|" slide interval "|" thumbnail size.
struct ViewKindChoice {
  std::int64_t kind = 1;
  std::optional<std::int64_t> slide_interval;
  std::optional<std::int64_t> thumbnail_size;
};

// A nonzero return from Str2Hyper becomes an empty optional, so an unreadable number counts as not
// given and the stored setting is left alone.
std::optional<std::int64_t> ViewKindNumber(std::string_view text) {
  std::int64_t number = 0;
  if (WytGuiBase::Str2Hyper(text, number) != 0) return std::nullopt;
  return number;
}

// "3|5|80" gives kind 3, interval 5 and size 80, while "3" alone gives just the kind. A bar at the
// very end is fine, because substr at the text's length yields an empty view. Text after a third
// bar is ignored.
ViewKindChoice ReadViewKindChoice(std::string_view argument) {
  ViewKindChoice choice;
  const std::size_t first = argument.find('|');
  choice.kind = ParseViewKind(argument.substr(0, first));
  if (first == std::string_view::npos) return choice;
  const std::string_view rest = argument.substr(first + 1);
  const std::size_t second = rest.find('|');
  choice.slide_interval = ViewKindNumber(rest.substr(0, second));
  if (second == std::string_view::npos) return choice;
  const std::string_view size = rest.substr(second + 1);
  choice.thumbnail_size = ViewKindNumber(size.substr(0, size.find('|')));
  return choice;
}

// The entry the choice selects, and where it stands (-1: to be appended).
// An entry of another kind that was selected is no longer.
CJuxAggregate TakeViewKindTarget(CJuxValueArray& entries, std::int64_t kind, std::int64_t* position,
                                 HRESULT* hr) {
  std::uint32_t selected_at = 0;
  CJuxAggregate selected = FindSelectedViewKindEntry(entries, &selected_at);
  if (JuxLib::HasValue(selected)) {
    // Choosing the kind that is already selected reuses its entry in place, with nothing to
    // deselect.
    if (GetViewKind(selected).ToInteger() == kind) {
      *position = selected_at;
      return selected;
    }
    *hr = SetViewKindSelected(selected, JuxLib::CJuxBoolean::FromBool(false));
    // The old entry goes back to its own index before the search below, so the array does not keep
    // two selected entries.
    if (SUCCEEDED(*hr)) *hr = entries.Set(selected_at, selected);
  }
  *position = -1;
  CJuxAggregate found = FindViewKindEntry(entries, JuxLib::CJuxInteger::FromInt64(kind), position);
  if (JuxLib::HasValue(found)) return found;
  CJuxAggregate created = CJuxAggregate::Create(*JuxRef_displaymodes());
  if (SUCCEEDED(*hr)) *hr = SetViewKind(created, JuxLib::CJuxEnum::FromInt64(kind));
  return created;
}

}  // namespace

HRESULT CXMLListView::SelectViewKind(const CJuxValue& customization, std::string_view argument) {
  const ViewKindChoice choice = ReadViewKindChoice(argument);
  // Stored before the customization is touched, so the interval stays even if a later step fails.
  if (choice.slide_interval) {
    DropResult("storing the slide interval", StoreSlideInterval(*choice.slide_interval));
  }
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  CJuxValueArray settings_list = CJuxValueArray::FromValue(settings.GetEntry("columns"));
  std::int64_t own = 0;
  HRESULT hr = FindOrAddColumnSettings(*this, settings_list, own);
  const auto own_index = static_cast<std::uint32_t>(own);
  CJuxAggregate own_settings = CJuxAggregate::FromValue(settings_list[own_index]);
  CJuxValueArray entries = AggregateGetAggregateList_displaymodes(own_settings);
  std::int64_t position = -1;
  CJuxAggregate target = TakeViewKindTarget(entries, choice.kind, &position, &hr);
  if (SUCCEEDED(hr)) hr = SetViewKindSelected(target, JuxLib::CJuxBoolean::FromBool(true));
  // Without a size in the argument, the entry keeps the thumbnail size it had.
  if (SUCCEEDED(hr) && choice.thumbnail_size) {
    hr = AggregateSet_modethumbsize(target, JuxLib::CJuxInteger::FromInt64(*choice.thumbnail_size));
  }
  if (SUCCEEDED(hr)) {
    hr = position < 0 ? entries.Append(target)
                      : entries.Set(static_cast<std::uint32_t>(position), target);
  }
  if (SUCCEEDED(hr)) hr = own_settings.SetAttribute(*JuxRef_displaymodes(), entries);
  if (SUCCEEDED(hr)) hr = settings_list.Set(own_index, own_settings);
  if (SUCCEEDED(hr)) hr = settings.SetEntry("columns", settings_list);
  return hr;
}

HRESULT CXMLListView::StoreSlideInterval(std::int64_t interval) {
  GetContextNumber();
  const JuxLib::CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  JuxLib::CJuxTransaction own(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxInteger stored = ObjectGetInteger_slideinterval(environment, own);
  // An unchanged interval ends here, before PrepareChange and without a commit.
  if (JuxLib::HasValue(stored) && stored.ToInteger() == interval) return S_OK;
  const CJuxValue blank;
  HRESULT hr =
      ObjectCallAction_PrepareChange(environment, own, blank, blank, blank, blank, blank, blank);
  if (SUCCEEDED(hr)) {
    hr = ObjectSet_slideinterval(environment, own, JuxLib::CJuxInteger::FromInt64(interval));
  }
  if (SUCCEEDED(hr)) hr = own.Commit();
  // The view kind is chosen all the same; the interval is only remembered.
  if (FAILED(hr)) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                          "slide interval not stored (0x%08x)", static_cast<unsigned>(hr));
  }
  return S_OK;
}
