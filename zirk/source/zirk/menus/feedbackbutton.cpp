/*
 * Answers a kernel method call with the data of a feedback button. The called object's candidates
 * method supplies a list, and the first candidate with both feedback strings set is turned into
 * five out parameters: icon, two formatted texts and the two strings. The candidates method's
 * result travels along with its list, since it decides whether anything is written and is what the
 * caller gets when nothing is.
 */
#include "menus/feedbackbutton.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxtools.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

constexpr std::uint32_t kCandidates = 3;
constexpr std::uint32_t kFormattedText = 1;
constexpr std::uint32_t kFormatArgument = 2;

struct Candidates {
  HRESULT result = S_OK;
  CJuxValue list;
};

// A method without an implementation is not called: its lookup status comes back with a blank
// list. After a call the list is read even if the call failed, so the caller has to look at both
// members.
Candidates AskCandidates(const CJuxObject& object, const CJuxTransaction& transaction) {
  JuxLib::CJuxMethod call = JuxLib::GetMethod(object, transaction, *JuxRef_GetFeedbackCandidates());
  if (call.GetImp() == nullptr) return {call.GetStatus(), CJuxValue()};
  const HRESULT result = JuxLib::CallMethod(object, transaction, call);
  return {result, JuxLib::GetParameter(call, kCandidates, *JuxRef_ObjectSet())};
}

bool IsSet(const CJuxTransaction& transaction, const CJuxObject& candidate,
           const CJuxObject& attribute) {
  return JuxLib::HasValue(candidate.GetAttributeValue(transaction, attribute));
}

// List order decides, and a candidate with just one of the two strings is passed over. A blank
// object means that none fits.
CJuxObject ChooseCandidate(const CJuxTransaction& transaction, const CJuxValue& candidates) {
  const CJuxValue* values = JuxLib::CJuxValueArray::GetData(candidates);
  for (std::uint32_t i = 0, count = candidates.GetValueCount(); i < count; ++i) {
    const CJuxObject candidate = CJuxObject::FromValue(values[i]);
    if (IsSet(transaction, candidate, *JuxRef_feedbackfirststring()) &&
        IsSet(transaction, candidate, *JuxRef_feedbacksecondstring())) {
      return candidate;
    }
  }
  return CJuxObject();
}

// The text the string object's format method makes of `name`; its result
// is not examined: a failing format leaves the text blank.
CJuxValue FormatText(const CJuxTransaction& transaction, const CJuxObject& format,
                     const CJuxValue& name) {
  JuxLib::CJuxMethod call = JuxLib::GetMethod(format, transaction, *JuxRef_FormatText());
  if (call.GetImp() == nullptr) return CJuxValue();
  DropResult("handing the candidate's name to the format",
             JuxLib::SetParameter(call, kFormatArgument, *JuxRef_String(), name));
  DropResult("formatting the feedback text", JuxLib::CallMethod(format, transaction, call));
  return JuxLib::GetParameterValue(call, kFormattedText, *JuxRef_String());
}

}  // namespace

HRESULT OVTZIRKGetAppFeedbackButton(CJuxObject* object, CJuxTransaction* transaction,
                                    JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const Candidates candidates = AskCandidates(*object, *transaction);
  const CJuxObject chosen = ChooseCandidate(*transaction, candidates.list);
  if (!JuxLib::HasValue(chosen)) return candidates.result;
  const CJuxValue name = ObjectGetString_objlabel(chosen, *transaction);
  // All five values are computed before the first is written, so the format method runs twice even
  // when the candidates method has failed.
  const struct {
    const CJuxObject& type;
    CJuxValue value;
  } outputs[] = {
      {*JuxRef_ObjectRef(), JuxTools::GetObjectIcon(*transaction, chosen)},
      {*JuxRef_String(), FormatText(*transaction, *JuxRef_StrFeedbackTitle(), name)},
      {*JuxRef_String(), FormatText(*transaction, *JuxRef_StrFeedbackDescription(), name)},
      {*JuxRef_String(), chosen.GetAttributeValue(*transaction, *JuxRef_feedbackfirststring())},
      {*JuxRef_String(), chosen.GetAttributeValue(*transaction, *JuxRef_feedbacksecondstring())},
  };
  HRESULT hr = candidates.result;
  // Starting from the candidates method's result lets a failure there skip the loop. Index 0 goes
  // to parameter 1 and index 4 to parameter 5. A write that fails ends the loop and is returned,
  // while the parameters written before it stay set.
  for (std::uint32_t i = 0; i < std::size(outputs) && SUCCEEDED(hr); ++i) {
    hr = JuxLib::SetParameter(*method, i + 1, outputs[i].type,
                              JuxLib::CJuxValueArray::FromValue(outputs[i].value));
  }
  return hr;
}
