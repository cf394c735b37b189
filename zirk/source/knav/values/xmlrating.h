// CXMLRating ("RIDUZI.XMLRating"): a rating held as a fraction of a float
// attribute (1 the best), shown as a score that the page script draws and,
// where the engine asks for a value's shown text, as the score out of 5.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLRating : public CXMLRatingBase {
 public:
  // The text of the score out of 5 ("4/5", "4.5/5"); the blank value for
  // no rating, 0, a negative rating or no number. S_OK.
  [[nodiscard]] HRESULT GetDisplayValue(const JuxLib::CJuxValue* value,
                                        JuxLib::CJuxValue* shown) override;
  // Rating with the stored fraction as its score; in request kind 4 (XML)
  // only the shown text as a string.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // The posted fraction ("." or the user's decimal character), above 1
  // taken as 1; a text that is no number is the kernel error JUX.1.1.1.1058
  // with `value` unchanged, as the float formatter refuses it.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // Answers nothing. S_OK.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The request kind in which only the shown text is written.
  static constexpr std::int32_t kTextRequestKind = 4;

 protected:
  ~CXMLRating() override = default;
};
