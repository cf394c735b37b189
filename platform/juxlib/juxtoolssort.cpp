/*
 * Orders values by text without moving the values themselves. Init copies each value with its text
 * into entries and hands the base sort pointers to them; Sort reorders just those pointers through
 * short-lived items, and GetSorted walks the pointers to build the result. Init therefore has to
 * run before Sort, and Sort before GetSorted gives an ordered list. A derived sort changes its
 * order by overriding GetText.
 */
#include "juxlib/juxtoolssort.h"

#include "h/droppedresult.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "wytgui/ansichar.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace JuxTools {

using namespace JuxLib;

namespace {

// Ties an item to its element, so that the sorted order of the items can be carried back to the
// elements.
struct RunItem {
  JuxSortItem* item;
  void* element;
};

// An item of a text sort: compares the texts of its entries.
class TextItem : public JuxSortItem {
 public:
  explicit TextItem(const std::string* text) : text_(text) {}

  int Compare(const JuxSortItem& other) const override {
    const std::string_view mine = *text_;
    const std::string_view theirs = *static_cast<const TextItem&>(other).text_;
    for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
      if (const int order = WytGuiBase::AnsiChar::Compare(mine[i], theirs[i], true)) return order;
    }
    // Here the shorter text matches the start of the longer one, letter case aside, so "al" comes
    // before "Alpha". Texts of one length fall through to the byte order, where "Alpha" precedes
    // "alpha" as 'A' is 65 and 'a' is 97.
    if (mine.size() != theirs.size()) return mine.size() < theirs.size() ? -1 : 1;
    return mine.compare(theirs);
  }

 private:
  const std::string* text_;
};

}  // namespace

HRESULT JuxSort::Sort(bool ascending) {
  std::vector<RunItem> run;
  run.reserve(elements_.size());
  HRESULT result = S_OK;
  for (void* element : elements_) {
    JuxSortItem* item = CreateItem(element);
    if (item == nullptr) {
      result = E_OUTOFMEMORY;
      break;
    }
    PrepareItem(*item, element);
    run.push_back({item, element});
  }
  if (SUCCEEDED(result)) {
    std::stable_sort(run.begin(), run.end(), [ascending](const RunItem& a, const RunItem& b) {
      const int order = a.item->Compare(*b.item);
      // Descending swaps the test; reversing the sorted run instead would also turn equal items
      // around.
      return ascending ? order < 0 : order > 0;
    });
    std::transform(run.begin(), run.end(), elements_.begin(),
                   [](const RunItem& entry) { return entry.element; });
  }
  // Runs after a failure too: run then holds the items made before the null one, and elements_ has
  // not been touched.
  for (const RunItem& entry : run) DestroyItem(entry.item);
  return result;
}

void JuxSort::PrepareItem(JuxSortItem&, void*) const {}

JuxSortItem* JuxSortStr::CreateItem(void* element) {
  return new TextItem(&static_cast<const Entry*>(element)->text);
}

void JuxSortStr::DestroyItem(JuxSortItem* item) { delete item; }

HRESULT JuxSortStr::Init(const CJuxValue& values) {
  const std::uint32_t count = values.GetValueCount();
  entries_.clear();
  // Elements() points into entries_, so the vector must not reallocate while it fills; the reserve
  // guarantees that for count entries.
  entries_.reserve(count);
  Elements().clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    CJuxValue value = GetListElement(values, i);
    // Has to be read before the value is moved into its entry.
    std::string text = GetText(value);
    entries_.push_back({std::move(value), std::move(text)});
    Elements().push_back(&entries_.back());
  }
  return S_OK;
}

CJuxValueArray JuxSortStr::GetSorted(CJuxValueArray* texts) const {
  CJuxValueArray sorted;
  if (texts != nullptr) texts->Clear();
  for (const void* element : Elements()) {
    const Entry& entry = *static_cast<const Entry*>(element);
    DropResult("appending to sorted", sorted.Append(entry.value));
    if (texts != nullptr)
      DropResult("appending to texts", texts->Append(CJuxString::FromCStr(entry.text.c_str())));
  }
  return sorted;
}

std::string JuxSortStr::GetText(const CJuxValue& value) const { return KernelText(value); }

JuxSortEnumEntries::JuxSortEnumEntries(const JuxLib::CJuxTransaction&, bool show_reference)
    : show_reference_(show_reference) {}

std::string JuxSortEnumEntries::GetText(const CJuxValue& entry) const {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(entry);
  if (!show_reference_) {
    std::string name =
        store.PickLanguageText(aggregate.GetAttribute(store.MakeObject(JuxLib::Meta::kEnumNames)),
                               JuxLib::CJuxRuntime::GetCurrentUserLanguage().GetID());
    if (!name.empty()) return name;
  }
  return JuxLib::CJuxString::ToString(
      aggregate.GetAttributeValue(store.MakeObject(JuxLib::Meta::kEnumReference), 0));
}

}  // namespace JuxTools
