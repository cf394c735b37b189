/*
 * Answers look-related use cases from the model. The two searches share AnswerSearch and differ
 * only in their query. The display-effect colours pass through a chain of steps: the kernel names
 * a theme, CollectEffectColors merges the colour lists along its base themes into a table,
 * SelectBaseColors picks from the table, DeriveColors applies the series and MakeCssList turns the
 * outcome into texts. Each step hands its failure up, and the out parameter is set last, so a
 * failed call leaves it as it was.
 */
#include "resources/themes/colorschemes.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"
#include "resources/themes/colorseries.h"

#include <optional>
#include <string>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using WytGuiBase::Color;

namespace {

// Parameter 1 is set only after the search has succeeded.
HRESULT AnswerSearch(const CJuxTransaction& transaction, JuxLib::CJuxMethod& method,
                     const char* query) {
  JuxLib::CJuxRuntime::BootStatic();
  CJuxValue found;
  const HRESULT searched =
      ObjectCallAction_SearchObjects(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                     JuxLib::CJuxString::FromCStr(query), found);
  if (FAILED(searched)) return searched;
  return JuxLib::SetParameter(method, 1, *JuxRef_ObjectList(), found);
}

// One row of the colour table. AddThemeColors keeps the kinds unique, so the table's size is also
// the number of kinds it covers.
struct EffectColor {
  std::int64_t kind = 0;
  CJuxValue color;  // the colour text
};

// The pointer points into `table` and is void once an entry is appended; null means the kind has
// no entry.
const EffectColor* FindKind(const std::vector<EffectColor>& table, std::int64_t kind) {
  for (const EffectColor& entry : table) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

// Appends the entries of `theme`'s colour list whose kind the table lacks.
HRESULT AddThemeColors(const CJuxTransaction& transaction, const CJuxObject& theme,
                       std::vector<EffectColor>& table) {
  const CJuxValue list = theme.GetAttribute(transaction, *JuxRef_themeeffectcolors());
  // A blank attribute is a theme without colours of its own, not a failure.
  if (const HRESULT read = list.GetResult(); FAILED(read) && read != OLE_E_BLANK) return read;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    const auto entry = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(list, i));
    const std::int64_t kind = entry.GetAttributeValue(*JuxRef_effectcolorkind(), 0).ToInteger();
    // The first entry of a kind stays, which lets the nearer theme win: with kind 2 as #102030 in
    // the table, a base theme's #ffffff for kind 2 is passed over while its kind 3 is added.
    if (FindKind(table, kind) == nullptr) {
      table.push_back({kind, entry.GetAttributeValue(*JuxRef_effectcolor(), 0)});
    }
  }
  return S_OK;
}

// The effective colour table along the base-theme chain from `theme`,
// complete once it holds an entry per kind. A list that cannot be read
// fails the table; the walk still goes on to the chain's end.
HRESULT CollectEffectColors(const CJuxTransaction& transaction, CJuxObject theme,
                            std::vector<EffectColor>& table) {
  const std::uint32_t kinds =
      ObjectGetAggregateList_enumentries(*JuxRef_DisplayEffects(), transaction).GetValueCount();
  HRESULT result = S_OK;
  JuxLib::CJuxValueArray visited;
  // Ends at a theme without a base or at one already visited: with themes 4 and 5 as each other's
  // base, the walk reads 4, then 5, and stops on meeting 4 again.
  while (JuxLib::HasValue(theme) &&
         JuxLib::ValueArrayFindObject(visited, theme, 0) == JuxLib::kNotFound) {
    if (const HRESULT added = visited.Append(theme); FAILED(added)) return added;
    // The list is read on every round, but `result` changes only while it is still a success, so
    // the first failure is the one returned.
    if (const HRESULT read = AddThemeColors(transaction, theme, table); SUCCEEDED(result)) {
      result = read;
    }
    // Compares numbers, not kinds: with two kinds in the model, a theme listing 0, 1 and 4 ends
    // the walk. The check follows the read, so the first theme's list is always read whole.
    if (table.size() >= kinds) break;
    theme = ObjectGetObject_basetheme(theme, transaction);
  }
  return result;
}

// Tells a stored text from a missing colour. A text that is no readable colour still passes and
// later becomes a blank element.
bool IsColorText(const CJuxValue& value) {
  return value.Scalar().GetTag() == JuxLib::JuxTag::kString;
}

void AddBaseColor(const EffectColor* entry, std::vector<Color>& colors) {
  // A kind without an entry or without a text adds nothing, so the answer can be shorter than the
  // request.
  if (entry != nullptr && IsColorText(entry->color)) {
    colors.emplace_back(JuxLib::CJuxString::GetChars(entry->color));
  }
}

// The colours of the requested kinds in their order, or of every kind but
// 0 and 1 in table order.
std::vector<Color> SelectBaseColors(const std::vector<EffectColor>& table, const CJuxValue& kinds) {
  std::vector<Color> colors;
  // An absent list and an empty one both mean every kind. A kind asked for twice gives its colour
  // twice.
  if (kinds.GetValueCount() > 0) {
    for (std::uint32_t i = 0; i < kinds.GetValueCount(); ++i) {
      AddBaseColor(FindKind(table, JuxLib::GetListElement(kinds, i).ToInteger()), colors);
    }
    return colors;
  }
  for (const EffectColor& entry : table) {
    // Kinds 0 and 1 are left out only here; a request that names them gets them.
    if (entry.kind != 0 && entry.kind != 1) AddBaseColor(&entry, colors);
  }
  return colors;
}

// Keeps an absent parameter apart from a given 0, which ToInteger alone would not show.
std::optional<std::int64_t> OptionalInteger(const CJuxValue& value) {
  if (JuxLib::IsNullValue(value.Scalar())) return std::nullopt;
  return value.ToInteger();
}

HRESULT MakeCssList(const std::vector<Color>& colors, JuxLib::CJuxValueArray& list) {
  for (const Color& color : colors) {
    const std::string css = color.GetCSSString();
    // An unreadable colour has an empty CSS text; the null value holds its place, so the later
    // colours keep their positions.
    const CJuxValue text = css.empty() ? CJuxValue() : JuxLib::CJuxString::FromCStr(css.c_str());
    if (const HRESULT added = list.Append(text); FAILED(added)) return added;
  }
  return S_OK;
}

}  // namespace

// The called object is not used and may be null; the search runs on the current user.
OVT_EXPORT HRESULT OVTZIRKGetColorSchemes(CJuxObject*, CJuxTransaction* transaction,
                                          JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  return AnswerSearch(*transaction, *method, "CACHE SELECT * FROM OVTZIRK@1.1001:ColorScheme");
}

OVT_EXPORT HRESULT OVTZIRKGetControls(CJuxObject*, CJuxTransaction* transaction,
                                      JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  return AnswerSearch(*transaction, *method, "CACHE SELECT * FROM JUXATTREDIT@1.1:ControlBuiltIn");
}

OVT_EXPORT HRESULT OVTZIRKGetDisplayEffectColors(CJuxObject* object, CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxValue theme;
  // A success that names no theme is no failure: the walk then does no round, the table stays
  // empty and parameter 5 becomes an empty list.
  if (const HRESULT named = ObjectCallAction_GetThemeColors(*object, *transaction, theme);
      FAILED(named)) {
    return named;
  }
  std::vector<EffectColor> table;
  // Any unreadable list on the chain fails the call, even if the table already holds the kinds
  // asked for.
  if (const HRESULT collected =
          CollectEffectColors(*transaction, CJuxObject::FromValue(theme), table);
      FAILED(collected)) {
    return collected;
  }
  const ColorSeries series{.first = OptionalInteger(JuxLib::GetParameterValue(*method, 2)),
                           .last = OptionalInteger(JuxLib::GetParameterValue(*method, 3)),
                           .count = JuxLib::GetParameterValue(*method, 4).ToInteger()};
  std::vector<Color> colors;
  if (const HRESULT derived =
          DeriveColors(SelectBaseColors(table, JuxLib::GetParameter(*method, 1)), series, colors);
      FAILED(derived)) {
    return derived;
  }
  JuxLib::CJuxValueArray list;
  // The list is complete before parameter 5 is touched.
  if (const HRESULT made = MakeCssList(colors, list); FAILED(made)) return made;
  return JuxLib::SetParameter(*method, 5, *JuxRef_StringList(), list);
}
