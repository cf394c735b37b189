// CXMLjQuery ("RIDUZI.XMLjQuery"): one attribute value as a widget that the
// browser-side script builds from a jQuery element. The definition object
// names the widget (its simple reference) and may hold three kernel
// expressions: the init text, the value text, and the value read back from
// the widget's posted text. Without the value or valueset expression the
// value goes through the script literals (pages/scriptliterals.h).
//
// The expressions see one dictionary of one-element lists: "root" (the
// current object), "attribute", "isedit", "isvalue", "isdashboard",
// "ovtargs" (object attributes only), and "value" (init, value) or
// "formvalue" and "oldvalue" (valueset). A failing expression is reported
// to the kernel's event log as event 101, except for the init and value
// expressions' failures with the errors that end a view or an application.
#pragma once

#include "framework/controlclasses.h"

#include <string>

class CXMLjQuery : public CXMLjQueryBase {
 public:
  // The widget read-only (edit state from bit 1 of the flag word).
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // Reads `posted` into `*result` (into `*value` when `result` is null),
  // `*value` being the current value: the valueset expression's result
  // with its status (OLE_E_BLANK for none), else the script literals'.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* result, const char* field_name) override;
  // Hands the widget's answer `command` (a list, or one value) to the
  // application call: `*object` and `*request` receive it.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* request, JuxLib::CJuxValue* command,
                                  JuxLib::CJuxValue* object) override;

  // "first;dropflags;flags" for an object attribute, else empty. The flags
  // number adds 1 (bit 31, not bit 61), 2 (bits 34 and 32), 4 (bit 21 and
  // classes to search), 8 (bits 17 and 53, not 61, and classes to create),
  // 32 (bit 22), 64 always, 128 (the current object is encrypted), 256
  // (bit 2); the first part is "0" unless bit 53 is set and bit 61 clear.
  std::string GetObjectArguments();

 protected:
  ~CXMLjQuery() override = default;

 private:
  enum class Expression { kInit, kValue, kValueSet };

  // Writes the jQuery element; S_OK also when it cannot be opened.
  [[nodiscard]] HRESULT WriteWidget(const JuxLib::CJuxValue& value);
  // The init text without outer braces, with "width" and "height" handed
  // out into the two texts while they are empty.
  std::string EvaluateInit(const JuxLib::CJuxValue& value, std::string& width, std::string& height);
  std::string EvaluateValue(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT EvaluateValueSet(const char* posted, const JuxLib::CJuxValue& current,
                                         JuxLib::CJuxValue* result);
  // The text an init or value expression gives; `found` tells whether the
  // definition holds one.
  std::string EvaluateText(Expression which, const JuxLib::CJuxValue& value, bool& found);
  // Runs the expression of `which` with `parameters` filled; its status, the
  // result in `result` (a dictionary result turned into text for the text
  // expressions).
  [[nodiscard]] HRESULT RunExpression(Expression which, const JuxLib::CJuxExpression& expression,
                                      JuxLib::CJuxDictionary& parameters,
                                      JuxLib::CJuxValue& result);
  // Resets the context as an expression evaluation does.
  void ResetForExpression();
  void FillExpressionParameters(JuxLib::CJuxDictionary& parameters);
  void ReportFailure(Expression which, HRESULT status);
};
