// CXMLInfoList ("RIDUZI.XMLInfoList"): a read-only attribute of info
// entries, aggregates with a title (JUX.1.1001.1.238977), an icon object
// (238978), description lines (238979), a referenced object (238983),
// detail entries of the same shape (238980) and a branch name
// (JUX.1.1001.1.32433). The type of the bound attribute picks the layout:
//
//   InfoEntry (238976)   InfoList, an Info per entry, an InfoDetails per
//                        detail of that entry
//   InfoDetail (238981)  InfoList, one Info without attributes, an
//                        InfoDetails per entry
//   any other type       nothing
//
// The client shows a description as markup: each line is escaped, and only
// the "<br/>" of its line feeds and between lines is markup.
#pragma once

#include "framework/controlclasses.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string>

class CXMLInfoList : public CXMLInfoListBase {
 public:
  // What ReadInfoEntry makes of an entry; the object's name, icon and
  // address stand in for a missing title and icon.
  struct InfoEntryText {
    JuxLib::CJuxString title;
    JuxLib::CJuxObject icon;
    std::string description;
    JuxLib::CJuxString address;  // of the referenced object; empty without one
  };

  // The default binding, then `info_value` := the bound definition's type
  // (JUX.1.1.1.160). The default binding's result.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // Writes the value in the layout of `info_value`; an InfoEntry value
  // without entries writes nothing. The first failure of an element or
  // branch, after which nothing more is written.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

  // The title (else the referenced object's name as the user's title action
  // JUX.1.1001.1.322514 adjusts it), the icon (else the object's), the
  // escaped description and the object's address. Reads that fail leave
  // empty fields.
  InfoEntryText ReadInfoEntry(const JuxLib::CJuxAggregate& entry);
  // Registers the branch the entry names (JUX.1.1001.1.32433), with `verb`,
  // the command `command` and `first_text`, and closes it. S_OK without a
  // name; else the first failure.
  [[nodiscard]] HRESULT AddInfoEntryBranch(const JuxLib::CJuxAggregate& entry,
                                           const JuxLib::CJuxValue& command,
                                           const JuxLib::CJuxValue& first_text,
                                           const JuxLib::CJuxValue& verb);
  // An InfoDetails per entry, its description as its text, with the
  // detail's branch; the first failure.
  [[nodiscard]] HRESULT WriteInfoDetails(const JuxLib::CJuxValueArray& entries);

 protected:
  ~CXMLInfoList() override = default;

 private:
  [[nodiscard]] HRESULT WriteInfoEntries(const JuxLib::CJuxValueArray& entries);
  [[nodiscard]] HRESULT WriteDetailsAlone(const JuxLib::CJuxValueArray& entries);
  // The symbol of an entry's icon (BuildObjectImageUrl); blank without one.
  JuxLib::CJuxValue IconSymbol(const JuxLib::CJuxObject& icon);
};
