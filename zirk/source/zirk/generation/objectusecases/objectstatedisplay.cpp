/*
 * Collects the state markers of an object into one list and writes it back to the method's first
 * parameter. The main entry point starts from the incoming entries, adds the built-in markers and
 * the state object, then the markers computed by rules, and lets a model action adjust the result.
 * The parameter is written as the last step, so an earlier failure leaves it as it was. The cached
 * entry point builds nothing itself and passes on what another model action returns.
 */
#include "generation/objectusecases/objectstatedisplay.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/objectversions.h"
#include "juxlib/enumtext.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "language/expressions/expressiontext.h"
#include "state/expressioncache.h"
#include "wytgui/datetext.h"
#include "wytgui/numbers.h"

#include <array>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::HasValue;

namespace {

// The object state that gives no marker.
constexpr std::int64_t kNoState = 5;

// The method's parameters 2 to 7. The important flag is kept twice: as a boolean for the decisions
// here, and as the raw value that rules and the adjusting action receive.
struct StateParameters {
  CJuxValue parent;
  CJuxValue view;
  CJuxValue important_value;
  bool important = false;
  bool no_versions = false;
  CJuxValue state_object;
  CJuxValue context;
};

// Parameter 1 is left out because it is the marker list, which the entry point reads and writes
// itself.
StateParameters ReadParameters(const JuxLib::CJuxMethod& method) {
  StateParameters p;
  p.parent = JuxLib::GetParameterValue(method, 2);
  p.view = JuxLib::GetParameterValue(method, 3);
  p.important_value = JuxLib::GetParameterValue(method, 4);
  p.important = p.important_value.ToBoolean();
  p.no_versions = JuxLib::GetParameterValue(method, 5).ToBoolean();
  p.state_object = JuxLib::GetParameterValue(method, 6);
  p.context = JuxLib::GetParameterValue(method, 7);
  return p;
}

// One built-in marker: its symbol, the attribute it stands for, its text.
struct Marker {
  CJuxValue symbol;
  CJuxValue attribute;
  std::string text;
};

// Joins the version's date and its number, so version 1 ends in " #1".
std::string VersionText(const CJuxObject& object, std::int64_t number) {
  return StateDateText(object.GetVersDate()) + " #" + WytGuiBase::Hyper2Str(number);
}

// Whether the version the object names is the one that was current when
// its current state was released.
bool IsReleasedVersion(const CJuxTransaction& transaction, const CJuxObject& object,
                       const CJuxObject& current, std::int64_t number) {
  // Without a release date on the current object no version can count as the released one.
  const CJuxValue released = ObjectGetDateTime_releasedate(current, transaction);
  if (!HasValue(released)) return false;
  const CJuxValue history = object.GetAttribute(transaction, *JuxRef_versionhistory());
  for (std::uint32_t i = 0; i < history.GetValueCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(history, i));
    // The start is exclusive and the end inclusive. An entry from 1 January to 1 June matches a
    // release on 1 March or 1 June, but not one on 1 January. Two entries that meet at the release
    // moment therefore cannot both match.
    if (JuxLib::CompareDateTimeToSecond(AggregateGetDateTime_versionfrom(entry), released) < 0 &&
        JuxLib::CompareDateTimeToSecond(AggregateGetDateTime_versionto(entry), released) >= 0) {
      // The first entry around the release decides, even when its number differs; later entries
      // are not looked at.
      return AggregateGetInteger_versionentrynumber(entry).ToInteger() == number;
    }
  }
  return false;
}

std::string NameOf(const CJuxTransaction& transaction, const CJuxObject& object) {
  return object.GetName(transaction).GetChars();
}

// The built-in markers in their order; a marker without text is not shown.
std::array<Marker, 6> BuiltInMarkers(const CJuxTransaction& transaction, const CJuxObject& object,
                                     const StateParameters& p) {
  // The code below fills the texts by fixed index, and the array order is also the order of
  // display. Moving a row means changing every index that refers to it.
  std::array<Marker, 6> markers{{
      {*JuxRef_SymbolOtherVersion(), *JuxRef_versionhistory(), {}},
      {*JuxRef_SymbolCurrentVersion(), *JuxRef_releasedate(), {}},
      {*JuxRef_SymbolReleased(), *JuxRef_versionnumber(), {}},
      {*JuxRef_SymbolFlagged(), *JuxRef_objflag(), {}},
      {*JuxRef_SymbolDated(), *JuxRef_objdated(), {}},
      {*JuxRef_SymbolObjectState(), *JuxRef_objstate(), {}},
  }};
  const std::int64_t number = object.GetVersNr().ToInteger();
  const CJuxObject current = ReadCurrentObject(object);
  if (!p.important && number > 0 && !p.no_versions) {
    const std::string text = VersionText(object, number);
    // Version markers 0 and 1 exclude each other: the same text goes to the current version marker
    // or to the other version marker.
    if (object == current || IsReleasedVersion(transaction, object, current, number)) {
      markers[1].text = text;
    } else {
      markers[0].text = text;
    }
  }
  // This is the exact opposite of the version condition above, so an object never gets a version
  // marker and the release marker together. With number 0 and a release date, only the release
  // marker gets text.
  if ((p.important || number <= 0 || p.no_versions) &&
      HasValue(ObjectGetDateTime_releasedate(current, transaction))) {
    markers[2].text = JuxStringRef_StrReleased()->GetChars();
  }
  // The dated marker needs both the attribute and a lock entry. Its text is the lock date, so a
  // lock without a date-time leaves the marker empty and hidden.
  if (!p.important && object.GetAttributeValue(transaction, *JuxRef_objdated()).ToBoolean()) {
    const CJuxAggregate lock = ObjectGetAggregate_objlock(object, transaction);
    if (HasValue(lock)) markers[4].text = StateDateText(AggregateGetDateTime_lockdate(lock));
  }
  // Access is asked for before the flag is read. The flag is shown only if the access category may
  // be read as well and has no value; a flagged object with a category gets no marker.
  if (object.CheckGetAccess(transaction, *JuxRef_objflag(), false)) {
    const bool flagged = object.GetAttributeValue(transaction, *JuxRef_objflag()).ToBoolean();
    if (!p.important && flagged &&
        object.CheckGetAccess(transaction, *JuxRef_accesscategory(), false) &&
        !object.HasAttributeValue(transaction, *JuxRef_accesscategory()).ToBoolean()) {
      markers[3].text = NameOf(transaction, *JuxRef_objflag());
    }
  }
  // The presence test comes first so that an object without a state is not read as having one.
  // State 2, for example, gives its display text, while state 5 leaves the text empty.
  if (!p.important && object.HasAttributeValue(transaction, *JuxRef_objstate()).ToBoolean()) {
    const CJuxValue state = object.GetAttributeValue(transaction, *JuxRef_objstate());
    if (HasValue(state) && state.ToInteger() != kNoState) {
      markers[5].text =
          JuxLib::GetEnumStr(transaction, *JuxRef_ObjectStates(), state.ToInteger()).GetChars();
    }
  }
  return markers;
}

// Appends an entry of the marker to `list`; the entry is appended even when
// a field cannot be set, but after the first failure no field is set.
void AppendMarker(CJuxValueArray& list, const Marker& marker, HRESULT& failure) {
  // `failure` is carried from call to call, so the caller can append several markers and test the
  // result once.
  CJuxAggregate entry = CJuxAggregate::FromValue(CreateStateDisplayEntry());
  if (SUCCEEDED(failure)) failure = AggregateSet_markersymbol(entry, marker.symbol);
  if (SUCCEEDED(failure)) {
    failure = AggregateSet_markertext(entry, JuxLib::CJuxString::FromCStr(marker.text.c_str()));
  }
  if (SUCCEEDED(failure)) failure = AggregateSet_markerattribute(entry, marker.attribute);
  const HRESULT appended = list.Append(entry);
  // The append's own result is kept only when nothing failed before, so the first failure is the
  // one reported.
  if (SUCCEEDED(failure)) failure = appended;
}

// The keys are the names a rule's expression can use for these values; renaming one breaks the
// rules that refer to it.
CJuxValue RuleScope(const CJuxObject& object, const StateParameters& p) {
  JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  const std::pair<const char*, CJuxValue> entries[] = {{"object", object},
                                                       {"parent", p.parent},
                                                       {"view", p.view},
                                                       {"important", p.important_value},
                                                       {"context", p.context}};
  for (const auto& [key, value] : entries) {
    // A failed entry does not stop the evaluation; the rule then runs with the names that could be
    // set.
    DropResult("setting an entry of the rule scope",
               scope.SetEntry(key, CJuxValueArray::FromValues(&value, 1)));
  }
  return scope;
}

// Every line gets a line break, the last one too: the lines "a" and "b" give "a\nb\n". A rule
// without lines gives an empty text, which the caller skips.
std::string RuleText(const CJuxAggregate& rule) {
  std::string text;
  const CJuxValue lines = rule.GetAttribute(*JuxRef_markerrulelines());
  for (std::uint32_t i = 0; i < lines.GetValueCount(); ++i) {
    text += JuxLib::CJuxString::GetChars(JuxLib::GetListElement(lines, i));
    text += '\n';
  }
  return text;
}

// The markers of the configured rules. The failure of the marker actions
// or of the rule list read; a rule that fails adds nothing.
HRESULT AppendRuleMarkers(const CJuxTransaction& transaction, const CJuxObject& object,
                          const StateParameters& p, CJuxValueArray& list) {
  CJuxValue rule_context;
  // Runs first because its result is an argument of the rule list read below.
  if (const HRESULT hr = ObjectCallAction_GetStateMarkerContext(object, transaction, rule_context);
      FAILED(hr)) {
    return hr;
  }
  // The preparation is called for its effect and its status; the value it returns is not used.
  CJuxValue ignored;
  if (const HRESULT hr = ObjectCallAction_PrepareStateMarkers(
          object, transaction, *JuxRef_StateMarkerPreparation(), ignored);
      FAILED(hr)) {
    return hr;
  }
  CJuxValue rules;
  if (const HRESULT hr = ObjectCallAction_GetConfigurationList(
          *JuxRef_LanguageConfiguration(), transaction, *JuxRef_StateMarkerRules(), rules,
          rule_context, CJuxValue(), CJuxValue(), CJuxValue());
      FAILED(hr)) {
    return hr;
  }
  EngineCacheRef<ExpressionCache> cache = GetExpressionCache();
  for (std::uint32_t i = 0; i < rules.GetValueCount(); ++i) {
    const std::string text = RuleText(CJuxAggregate::FromValue(JuxLib::GetListElement(rules, i)));
    if (text.empty()) continue;
    // Each rule starts with an empty result, so markers of one rule cannot be added again by the
    // next.
    CJuxValue result = CJuxValueArray();
    if (FAILED(EvaluateCachedExpression(cache->Lookup(text), transaction, CJuxValue(),
                                        RuleScope(object, p), object, CJuxValue(), &result))) {
      continue;
    }
    // A rule may return several markers; they are added in the order of its result.
    for (std::uint32_t k = 0; k < result.GetValueCount(); ++k) {
      const CJuxValue marker = JuxLib::GetListElement(result, k);
      if (p.important &&
          !AggregateGetBoolean_markerimportant(CJuxAggregate::FromValue(marker)).ToBoolean()) {
        continue;
      }
      if (const HRESULT added = list.Append(marker); FAILED(added)) return added;
    }
  }
  return S_OK;
}

}  // namespace

CJuxValue CreateStateDisplayEntry() {
  return JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_StateDisplayEntry());
}

std::string StateDateText(const CJuxValue& date_time) {
  // The tag is tested before unpacking, so a blank or differently typed value ends here with an
  // empty text.
  if (date_time.Scalar().GetTag() != JuxLib::JuxTag::kDateTime) return {};
  WytGuiBase::DateTime parts;
  JuxLib::CJuxDateTime::Unpack(date_time, parts);
  return WytGuiBase::Date2Str(parts.day, parts.month, parts.year) + " " +
         WytGuiBase::Time2Str(parts.hour, parts.minute, parts.second);
}

OVT_EXPORT HRESULT OVTZIRKGetObjectStateDisplay(CJuxObject* object, CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  CJuxValueArray list;
  // Taking over the incoming entries before anything is appended is what keeps them at the front.
  if (const HRESULT read = list.Assign(JuxLib::GetParameter(*method, 1)); FAILED(read)) return read;
  const StateParameters p = ReadParameters(*method);
  HRESULT failure = S_OK;
  if (!p.important) {
    for (const Marker& marker : BuiltInMarkers(*transaction, *object, p)) {
      if (!marker.text.empty()) AppendMarker(list, marker, failure);
    }
    if (HasValue(p.state_object)) {
      const CJuxObject state = CJuxObject::FromValue(p.state_object);
      // Unlike the built-in markers, this one is appended even when the object's name is empty.
      AppendMarker(list, {*JuxRef_SymbolStateObject(), state, NameOf(*transaction, state)},
                   failure);
    }
  }
  // Tested before the rules, so after a failed entry none of the marker actions is called.
  if (FAILED(failure)) return failure;
  if (const HRESULT hr = AppendRuleMarkers(*transaction, *object, p, list); FAILED(hr)) return hr;
  CJuxValue adjusted = list;
  // The action receives the list in a separate value and may replace it. Parameter 5 is read again
  // here because the parameters struct holds only its boolean form.
  if (const HRESULT hr = ObjectCallAction_AdjustStateMarkers(*object, *transaction, adjusted,
                                                             p.parent, p.view, p.important_value,
                                                             JuxLib::GetParameterValue(*method, 5));
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 1, *JuxRef_StateDisplayEntry(), adjusted);
}

OVT_EXPORT HRESULT OVTZIRKGetObjectStateDisplayCached(CJuxObject* object,
                                                      CJuxTransaction* transaction,
                                                      JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  // The action starts from an empty list, so the caller's entries do not reach it and are replaced
  // by its answer on success.
  CJuxValue markers = CJuxValueArray();
  const HRESULT called = ObjectCallAction_GetCachedStateMarkers(
      *object, *transaction, markers, JuxLib::GetParameterValue(*method, 2),
      JuxLib::GetParameterValue(*method, 3), JuxLib::GetParameterValue(*method, 4),
      JuxLib::GetParameterValue(*method, 5), JuxLib::GetParameterValue(*method, 6),
      JuxLib::GetParameterValue(*method, 7));
  if (FAILED(called)) return called;
  return JuxLib::SetParameter(*method, 1, *JuxRef_StateDisplayEntry(), markers);
}
