// CXMLBase ("RIDUZI.XMLBase"): the field control the engine makes for an
// attribute without control lines. Bound once, it decides the kind of the
// attribute's values (string, integer, float, boolean, content, enumeration,
// object) and then shows a value as text or as an input of the generic
// field schema, reads the posted text back, writes the headers of a list
// grouped by the field and answers the requests of its field: the search
// operator menu, the inputs of a chosen operator, the option list of an
// enumeration and the type-ahead search of a reference.
#pragma once

#include "framework/controlclasses.h"
#include "values/contentvaluecontext.h"
#include "values/objectvaluecontext.h"
#include "values/stringvaluecontext.h"

#include <cstdint>

class CXMLBase : public CXMLBaseBase {
 public:
  // The kinds of values, by the attribute definition's class.
  enum ValueKind : std::int32_t {
    kNone = 0,
    kString = 1,
    kInteger = 2,
    kFloat = 3,
    kBoolean = 4,
    kContent = 5,
    kEnumeration = 6,
    kObject = 7,
  };
  // Layout word values.
  static constexpr std::uint32_t kLayoutMultiple = 2;
  static constexpr std::uint32_t kLayoutValue = 4;
  static constexpr std::uint32_t kLayoutScalar = 0x40;
  // Flag-word bits: booleans shown as text.
  static constexpr std::uint64_t kFlagBooleanAsText = 1ull << 58;

  // The class list of an object field starts empty: loaded, with no
  // class in it, until the first page ends.
  CXMLBase() { class_list_cache = JuxLib::CJuxValueArray(); }

  // Binds the definition and reads what its kind needs; S_OK also when a
  // kernel read fails (the member then stays blank).
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // 0 for a read-only field, else the kind's layout word.
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;
  // 3 for a content input, else 1.
  [[nodiscard]] HRESULT GetDataLayout(std::uint32_t* layout) override;
  // Forgets the page's state; an object field's class list is loaded anew
  // on the next page.
  [[nodiscard]] HRESULT EndPageElement(std::uint64_t reserved1, std::uint64_t reserved2) override;

  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // `field_name`, when given, is the inputs' field name prefix instead of
  // the engine's.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The posted text into `value`; a text that is not of the field's kind is
  // the kernel error JUX.1.1.1.1058 with `value` unchanged.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;
  // On a search form: the condition of the posted operator and values, by
  // the field's kind (string, integer, float, boolean, content words,
  // enumeration, object); S_OK and `query` as it was for a field of no
  // kind. The readers' failures are passed on, `query` then as it was.
  [[nodiscard]] HRESULT ReadQuery(const char* posted, const char* current,
                                  WytGuiBase::AnsiStr* query, const char* field_name) override;
  // An object's display text; other values stay as they are.
  [[nodiscard]] HRESULT GetDisplayValue(const JuxLib::CJuxValue* value,
                                        JuxLib::CJuxValue* shown) override;

  // S_OK: every value has a group key.
  [[nodiscard]] HRESULT GetGroupKey(JuxLib::CJuxValue* key) override;
  // The header of the group of groups[first], and its key text in `text`;
  // nothing for an index past the list. Mode 100 groups strings by their
  // first character.
  [[nodiscard]] HRESULT GroupValues(const JuxLib::CJuxValueArray* rows,
                                    const JuxLib::CJuxValueArray* groups, std::uint32_t first,
                                    std::uint32_t last, std::int32_t mode,
                                    JuxLib::CJuxValue* text) override;

  [[nodiscard]] HRESULT HandleRequest(const JuxLib::CJuxDictionary* request,
                                      const JuxLib::CJuxValue* branch, std::uint8_t* flag) override;

  // The field's default action: the command "sys_branchexpr" of `branch`
  // names what the started application does (search, search with a query,
  // create, select an address, export, edit or read the content); the
  // entries it needs are written into `branch` and the application that
  // the class (or aspect) of the current object configures for it, or the
  // content's own, into `application`. An application call that comes with
  // the event replaces it when the user may run it. The status of the
  // command's read and writes.
  [[nodiscard]] HRESULT DoDefault(const JuxLib::CJuxDictionary* branch, JuxLib::CJuxValue* event,
                                  JuxLib::CJuxValue* application) override;

  // The value in the current mode: text in view mode, an input in edit
  // mode.
  [[nodiscard]] HRESULT WriteValue(const JuxLib::CJuxValue& value);

  // Options of the field.
  bool GetNotNullOption();
  bool GetDigitGroupingOption();
  bool GetShowReferenceOption();
  JuxLib::CJuxString GetDescriptionOption();

 protected:
  ~CXMLBase() override = default;

 private:
  [[nodiscard]] HRESULT WriteByKind(const JuxLib::CJuxValue& value);
  // A value in view mode formatted by its own type.
  [[nodiscard]] HRESULT WriteByType(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT WriteBoolean(const JuxLib::CJuxValue& value, bool must_be_defined);
  [[nodiscard]] HRESULT WriteEnumeration(const JuxLib::CJuxValue& value);
  [[nodiscard]] HRESULT WriteObject(const JuxLib::CJuxValue& value);
  // The default of the attribute definition for the field's kind.
  JuxLib::CJuxValue DefaultValue();
  // The blank input of the field's kind, for a search bound.
  [[nodiscard]] HRESULT WriteBlankInput();
  [[nodiscard]] HRESULT WriteGroupLabel(const JuxLib::CJuxValue& value, std::int32_t mode);
  // The enumeration record of this field for one call.
  StringValueContext EnumerationValues(std::int64_t sort_order);
  // The object value context of this field for one call.
  ObjectValueContext ObjectValues();
  // The content value context of this field for one call.
  ContentValueContext ContentValues();
  bool BooleanOption(const char* name);
  std::int32_t IntegerMember(const JuxLib::CJuxValue& member) const {
    return static_cast<std::int32_t>(member.ToInteger());
  }
};
