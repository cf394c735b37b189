// UITextStringEx: the text of a string value, read-only as a ViewString or
// as an EditString input, and the posted text read back; also the group
// header of a list grouped by a string.
//
//   UITextStringEx text(context, writer, 80, nullptr);
//   HRESULT hr = text.FormatValue(value);
#pragma once

#include "com/hresult.h"
#include "framework/uitexttemplate.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string>
#include <string_view>

class UITextStringEx : public UITextTemplate {
 public:
  // The longest text a user may type; 254 when not above 0.
  static constexpr std::int32_t kDefaultMaxLength = 254;
  // The widest input shown; longer texts scroll.
  static constexpr std::int32_t kMaxInputSize = 70;
  // Group mode: groups by the first character.
  static constexpr std::int32_t kGroupByFirstCharacter = 100;

  // `column_width` is the input's preset width (none when null or empty).
  UITextStringEx(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                 std::int32_t max_length, const char* column_width);

  // Edit mode: the EditString input (always, also for no value). View
  // mode: a ViewString of the text, nothing for no value.
  [[nodiscard]] HRESULT FormatValue(const JuxLib::CJuxValue& value);
  // The posted text as a string value within the maximum length:
  // query/stringtext.h. Nothing is retained for a refused text: the input's
  // own limit keeps a browser from posting it.
  [[nodiscard]] HRESULT ReadText(const char* text, JuxLib::CJuxValue* out) const;
  // The condition over `src` of the posted operator and text of a string
  // search field, each text read by ReadText: query/textqueryreader.h.
  [[nodiscard]] HRESULT ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src);
  // The group header of `text`: the no-value header when `is_null`, the
  // first character in group mode 100, else the text.
  [[nodiscard]] HRESULT WriteStringGroupLabel(bool is_null, const char* text,
                                              std::int32_t group_mode);

  std::int32_t GetMaxLength() const { return max_length_; }

 private:
  std::int32_t max_length_;
  std::string column_width_;
};

// The first character of a UTF-8 text as its bytes (as AnsiStr counts
// characters); "" for the empty text.
std::string FirstCharacter(const char* text);
