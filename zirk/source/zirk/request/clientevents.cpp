// The client events a request queues for its answer, and the tests that let
// a script or client-action step leave the page as it is.
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "input/numberlist.h"
#include "request/appcontrol.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

using JuxLib::CJuxValue;

namespace {

std::string_view Chars(const CJuxValue& value) { return JuxLib::CJuxString::GetChars(value); }

std::string FormText(CZIRKControl& control, std::string_view name) {
  WytGuiBase::AnsiStr value;
  // An unreadable form holds no command and no index path.
  DropResult("reading a posted value", control.GetFormValue(name, &value));
  return std::string(value.View());
}

}  // namespace

HRESULT APPControl::QueueEvent(const CJuxValue& name, const CJuxValue& value, bool flag,
                               bool allow_duplicates) {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  // An empty name is accepted and ignored, so callers get success with nothing queued.
  if (Chars(name).empty()) return S_OK;
  CJuxValue& names = control->QueuedEventNames();
  CJuxValue& values = control->QueuedEventValues();
  const std::uint32_t count = names.GetValueCount();
  const CJuxValue* queued = JuxLib::CJuxValueArray::GetData(names);
  // With duplicates refused, the first entry of the same name takes the new value at its old
  // position. Queuing save=1, focus=f, save=2 leaves the values 2, f; the new flag is not stored.
  for (std::uint32_t i = 0; i < count && !allow_duplicates; ++i) {
    if (Chars(queued[i]) != Chars(name)) continue;
    // The edit is made on a copy, so a failed Delete or Insert leaves the queued values as they
    // were.
    JuxLib::CJuxValueArray replaced;
    HRESULT result = replaced.Assign(values);
    if (SUCCEEDED(result)) result = replaced.Delete(i);
    if (SUCCEEDED(result)) result = replaced.Insert(i, value);
    if (SUCCEEDED(result)) values = std::move(replaced);
    return result;
  }
  // The three lists grow together or not at all.
  CJuxValue* const lists[] = {&names, &values, &control->QueuedEventFlags()};
  const CJuxValue elements[] = {name, value, JuxLib::CJuxBoolean::FromBool(flag)};
  JuxLib::CJuxValueArray grown[3];
  for (std::size_t i = 0; i < 3; ++i) {
    HRESULT result = grown[i].Assign(*lists[i]);
    if (SUCCEEDED(result)) result = grown[i].Append(elements[i]);
    if (FAILED(result)) return result;
  }
  // Reached only after every copy has grown, so names, values and flags keep matching indexes.
  for (std::size_t i = 0; i < 3; ++i) *lists[i] = std::move(grown[i]);
  return S_OK;
}

HRESULT APPControl::SetRequestKind(CZIRKControl::ResponseKind kind) {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  control->SetResponseKind(kind);
  return S_OK;
}

// Keeps the text a closed array after each call: for "[a]" the item "b" goes in at index 2, before
// the bracket, giving "[a,b]". Items are inserted verbatim, so each must already be valid JSON.
void CZIRKControl::AppendClientEventText(std::string_view item) {
  std::string text(queued_events_text_.View());
  if (text.empty()) {
    text = "[" + std::string(item) + "]";
  } else {
    text.insert(text.size() - 1, "," + std::string(item));
  }
  queued_events_text_ = WytGuiBase::AnsiStr(text);
}

bool CZIRKControl::CanSkipScriptRefresh(const CJuxValue& index_path) {
  return CanSkipRefresh(script_without_refresh_, index_path);
}

bool CZIRKControl::CanSkipActionRefresh(const CJuxValue& index_path) {
  if (!CanSkipRefresh(action_without_refresh_, index_path)) return false;
  const std::string command = FormText(*this, "p1");
  return command == "5001" || command == "5002";
}

// All conditions must hold: the switch is set, nothing was committed or changed after a commit,
// and the posted path equals the current one. The form is read last, only when the cheaper tests
// pass.
bool CZIRKControl::CanSkipRefresh(const CJuxValue& without_refresh, const CJuxValue& index_path) {
  return without_refresh.ToBoolean() && !committed_ && !post_commit_changes_ &&
         FormText(*this, "s1") == JoinNumberList(index_path);
}
