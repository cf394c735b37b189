// CXMLProgress ("RIDUZI.XMLProgress"): the progress of a job recorded in
// an object's progress aggregate, as one Progress element that the page
// script draws as a counter and a bar and polls again while the job runs.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>
#include <string>

class CXMLProgress : public CXMLProgressBase {
 public:
  // The information lines shown: the last ones of the record.
  static constexpr std::uint32_t kShownInfoLines = 120;

  // Progress of the value's object (the current object for an empty
  // value); without a record only the options' attributes. The element
  // stack's first failure.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

 protected:
  ~CXMLProgress() override = default;
};

// `pattern` with its first "%s" replaced by `text`, taken literally: a
// pattern is kernel data, never a format; one without "%s" stays as it is.
std::string FillProgressPattern(std::string pattern, const std::string& text);
// The last `count` lines, each HTML-escaped, joined with "<br/>".
std::string JoinProgressLines(const JuxLib::CJuxValue& lines, std::uint32_t count);
