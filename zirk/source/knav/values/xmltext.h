// CXMLText ("RIDUZI.XMLText"): a longer text as a text area of some rows
// and columns with a bar to drag its height: a string, a list of strings
// (one line each) or the text of a content, also of an aggregate holding a
// content and its file extension. The height the user drags is kept in
// the user's settings; search fields hand their requests to the shared
// operator handling.
#pragma once

#include "framework/controlclasses.h"
#include "values/textvaluewriter.h"

#include <cstdint>
#include <string>

class CXMLText : public CXMLTextBase {
 public:
  // What the bound attribute holds.
  enum TextKind : std::int32_t {
    kNoText = 0,
    kString = 1,
    kStringList = 2,
    kContent = 3,
    kContentAggregate = 4,
  };
  // The heights a user may drag a text area to, in rows.
  static constexpr std::int32_t kFewestRows = 1;
  static constexpr std::int32_t kMostRows = 200;
  static constexpr std::int32_t kDefaultRows = 4;

  // The kind of text by the attribute's type; a type the control cannot
  // show is reported once ("no builtin support for %s"). S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // 0 for a read-only field; else the layout word with 0x10, and 4 for a
  // multi-line or HTML text.
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;

  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted text as the kind's value; a content is written only when
  // its text changed.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // On a search form: the posted operator and text of a string or string
  // list field, at most 254 characters, as one condition over "$"; the
  // words of `posted` for a content («$ CONTAINS ...», on the content part
  // for JUX.1.1.1.42). S_OK and `query` as it was for no kind.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* second,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // "RESIZE_HEIGHT:<rows>" keeps a height of 1 to 200 rows in the field's
  // customisation and the user's settings (any other argument: E_INVALIDARG,
  // nothing kept); the search field's operator requests otherwise.
  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // Options of the field.
  std::int32_t GetRowsOption();
  std::int32_t GetColsOption();
  bool GetMultiLineOption();
  bool GetHtmlStringDefOption();
  bool GetShowResizebarOption();
  bool GetDetectEncodingOption();

 protected:
  ~CXMLText() override = default;

 private:
  [[nodiscard]] HRESULT WriteTextValue(const JuxLib::CJuxValue& value);
  // The rows: a height the user dragged to, else "Rows", else 4.
  std::int32_t Rows();
  // The content's text by the "DetectEncoding" option.
  std::string ContentText(const JuxLib::CJuxContent& content);
  // Writes `text` into `content` (a new one when it has none) unless it
  // holds it already.
  [[nodiscard]] HRESULT StoreContentText(JuxLib::CJuxContent& content, const char* text);
  [[nodiscard]] HRESULT SaveTextHeight(const JuxLib::CJuxDictionary& request,
                                       const WytGuiBase::AnsiStr& argument);
};

// A height as the text control keeps it: a decimal number of rows from
// kFewestRows to kMostRows; none for anything else.
bool ReadTextHeight(std::string_view text, std::int32_t& rows);
