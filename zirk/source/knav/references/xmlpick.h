// CXMLPick ("RIDUZI.XMLPick"): a list of choices shown as check boxes or
// radio buttons, one Pick element with a PickOption per choice. Bound to an
// enumeration attribute it offers the type's entries (less the excluded
// ones) and holds enumeration values; bound to an object attribute it
// offers the objects the model selects for the attribute (or the field's
// value hints) and holds objects. With "InvertedSelect" the options not in
// the value are checked and the post stores those left unticked: the
// offered entries are kept in scope dictionary 3 from the page to its post.
//
// Options: "InvertedSelect", "ShowAllEntries", "SortMode", "Columns",
// "Width", "Height", "InputType", "ShowSelectAll", "SingleSelect",
// "ShowReference", "Change"; for objects also "ShowThumbnail", "Enhanced",
// "ShowIcon", "ShowObjectInfo", "ObjectContextMenu", "ShowFriendlyUrl".
#pragma once

#include "framework/controlclasses.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string>

class CXMLPick : public CXMLPickBase {
 public:
  // The kinds of pick_kind.
  static constexpr std::int32_t kUnsupported = 0;
  static constexpr std::int32_t kEnumerationPick = 1;
  static constexpr std::int32_t kObjectPick = 2;
  static constexpr std::uint32_t kLayout = 132;
  // Flag-word bit: references instead of names.
  static constexpr std::uint64_t kFlagShowReference = 1ull << 6;

  // Decides the kind by the definition's class (JUX.1.1.1.425 or 426) and
  // reads the enumeration's entries, excluded values and order, and the
  // input type. OLE_E_BLANK or the error of a blank definition or type; an
  // attribute of another class is reported ("no builtin support for ...").
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // 132.
  [[nodiscard]] HRESULT GetLayout(std::uint32_t* layout) override;
  // The value's entries joined by ",": display names of enumeration
  // values, names of objects.
  [[nodiscard]] HRESULT GetDisplayValue(const JuxLib::CJuxValue* value,
                                        JuxLib::CJuxValue* shown) override;
  // The pick list for editing; the first failure.
  [[nodiscard]] HRESULT EditValue(const JuxLib::CJuxValue* value, const char* field_name) override;
  // The pick list read-only: the checked options, or all with
  // "ShowAllEntries"; nothing for no value unless inverted or all shown.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;
  // The ";"-separated posted values (enumeration numbers or object
  // addresses) into `value`; inverted, the kept entries not posted. An
  // address naming nothing or an object the user may not read ends the
  // reading with OLE_E_BLANK, `value` unchanged.
  [[nodiscard]] HRESULT ReadValue(const char* posted, JuxLib::CJuxValue* value,
                                  JuxLib::CJuxValue* second, const char* field_name) override;

  // Writes the options into the open Pick element and then its valuetype,
  // columns, selectall and singleselect; the first failure.
  [[nodiscard]] HRESULT WritePickOptions(const JuxLib::CJuxValue& value, bool edit, bool inverted);
  // The width text: "*" with more than one column becomes 100 / columns
  // and "%".
  std::string GetWidthOption();
  // The option `name` as text; empty when it is not given.
  std::string GetTextOption(const char* name);
  // "Columns" within 1..10; 1 when missing or no number.
  std::int32_t GetColumnsOption();

  // The key of the offered entries in scope dictionary 3: "av_", the shown
  // object's address and "_" when there is one, then the path's steps as
  // "<reference>(<index>)", or the attribute definition's address without
  // a path.
  std::string BuildShownEntriesKey(const JuxLib::CJuxValueArray& path_objects,
                                   const JuxLib::CJuxValueArray& path_indices);
  // Keeps `entries` under the key; S_OK without peek service or dictionary.
  [[nodiscard]] HRESULT StoreShownEntries(const JuxLib::CJuxValue& entries,
                                          const JuxLib::CJuxValueArray& path_objects,
                                          const JuxLib::CJuxValueArray& path_indices);
  // The entries kept under the key; blank when none are.
  JuxLib::CJuxValue LoadShownEntries(const JuxLib::CJuxValueArray& path_objects,
                                     const JuxLib::CJuxValueArray& path_indices);

  // What one offered object shows.
  struct ObjectDisplay {
    std::string text;
    std::string icon;
    std::string image_url;
    std::string class_name;
  };

  // The options that decide how each object of the list shows, read once
  // for the list.
  struct ObjectOptions {
    bool enhanced = false;
    bool show_reference = false;  // the option, or flag-word bit 6
    bool show_icon = false;
    bool with_argument = false;  // "ShowObjectInfo" or "ObjectContextMenu"
    std::string argument_tail;   // the argument's fields after the identification
    std::string friendly_template;
  };
  ObjectOptions ReadObjectOptions(bool edit);
  // The text, icon, image and class name of `object` under `options`.
  ObjectDisplay GetObjectDisplay(const JuxLib::CJuxObject& object, const ObjectOptions& options);
  // An enumeration entry's display name, or its reference with
  // "ShowReference" or without a name.
  std::string GetEntryText(const JuxLib::CJuxValue& entry);

 protected:
  ~CXMLPick() override = default;

 private:
  // Opens Pick with width, input type and height.
  [[nodiscard]] HRESULT OpenPick();
  [[nodiscard]] HRESULT WriteEnumerationOptions(const JuxLib::CJuxValue& value, bool edit,
                                                bool inverted, std::uint32_t* counted);
  [[nodiscard]] HRESULT WriteObjectOptions(const JuxLib::CJuxValue& value, bool edit, bool inverted,
                                           std::uint32_t* counted);
  // The objects the model offers for the field, the value's missing ones
  // first; the path of the value in `path_objects` and `path_indices`.
  [[nodiscard]] HRESULT GatherObjectEntries(const JuxLib::CJuxValueArray& values,
                                            JuxLib::CJuxValueArray* entries,
                                            JuxLib::CJuxValueArray* path_objects,
                                            JuxLib::CJuxValueArray* path_indices);
  [[nodiscard]] HRESULT WriteObjectOption(const JuxLib::CJuxValue& object, bool checked,
                                          const ObjectOptions& options);
  std::int64_t SortMode();
  [[nodiscard]] HRESULT ReadEnumerationValues(const char* posted, bool inverted,
                                              const JuxLib::CJuxValue& current,
                                              JuxLib::CJuxValue* value);
  [[nodiscard]] HRESULT ReadObjectValues(const char* posted, bool inverted,
                                         JuxLib::CJuxValue* value);
};

// The enumeration order JUX.1.1.1.152 of `object`; blank when unset.
JuxLib::CJuxValue ObjectGetEnum_1_152(const JuxLib::CJuxValue& object,
                                      const JuxLib::CJuxTransaction& transaction);
// `value` as a list of enumeration values.
JuxLib::CJuxValueArray MakeEnumList(const JuxLib::CJuxValue& value);
