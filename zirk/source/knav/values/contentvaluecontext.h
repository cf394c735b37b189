// ContentValueContext: what a content field does with its content for one
// call of the generic field control (or of the contents control): read an
// uploaded file back into a new content, write the variables of the branch
// that exports, edits or reads it, and store the extension and time the
// client reports for it.
//
//   ContentValueContext content(control, control, attributeDefinition);
//   HRESULT hr = content.ReadUpload(postedPath, &value);
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "juxlib/uictx.h"

#include <cstdint>
#include <string>

class ContentValueContext {
 public:
  ContentValueContext(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                      const JuxLib::CJuxValue& attribute_definition)
      : context_(context), writer_(writer), attribute_definition_(attribute_definition) {}

  // The stored upload at `path` (the field's posted text) as a new content
  // in `content`. S_OK with `content` untouched for an empty text. A text
  // that names no file the upload store made is refused (JUX.1.1.1.1058)
  // with nothing read. The kernel's size and extension checks, the content's
  // creation and hand-over and the object's content check pass their
  // failures on, `content` untouched; a failing check fails the upload with
  // JUX.1.1001.1.155719 (a reported event either way).
  [[nodiscard]] HRESULT ReadUpload(const char* path, JuxLib::CJuxValue* content);

  // The variables of the content branch: in a list row the row's object
  // ("mosk_targetidentification", "mosk_object"), else the content's path,
  // its owner and the name to save it under ("mosk_contentpath",
  // "mosk_object", "mosk_savename"). The status of the last write; a value
  // path that cannot be read writes nothing and is returned.
  [[nodiscard]] HRESULT PrepareContentBranch(JuxLib::CJuxDictionary& branch);

  // Stores the members "extension" (checked) and "lastmodified" of the JSON
  // object `properties` into the content aggregate the branch's path ends
  // at, and that aggregate back. E_FAIL for a text that is no JSON; S_OK
  // when nothing changes.
  [[nodiscard]] HRESULT SetContentProperties(const JuxLib::CJuxDictionary& branch,
                                             const char* properties);

  // The aggregate at the end of the path from `object` read in
  // `transaction`; blank when the path gives none.
  static JuxLib::CJuxAggregate GetPathAggregate(const JuxLib::CJuxTransaction& transaction,
                                                const JuxLib::CJuxValue& object,
                                                const JuxLib::CJuxValueArray& indices,
                                                const JuxLib::CJuxValueArray& definitions);

  // Flag-word bits: the field is shown in a row of an object list; its
  // owner is its parent value.
  static constexpr std::uint64_t kFlagListRow = 1ull << 55;
  static constexpr std::uint64_t kFlagParentOwner = 1ull << 58;

 private:
  // The object's content check of the new content; S_OK when the object's
  // class has none.
  [[nodiscard]] HRESULT CheckContent(const std::string& path, JuxLib::CJuxContent& content);
  bool ContentCheckApplies(const JuxLib::CJuxObject& object);
  [[nodiscard]] HRESULT WriteListRowTarget(JuxLib::CJuxDictionary& branch);
  JuxLib::CJuxValue GetParentValue();
  JuxLib::CJuxObject GetOwner();
  // The name to save the content under: the owner's method's, else its
  // name (or address, or "unknown") with the extension, one safe file name.
  std::string GetSaveName(const JuxLib::CJuxObject& owner,
                          const JuxLib::CJuxValueArray& definitions,
                          const JuxLib::CJuxValueArray& indices);
  std::string GetSaveExtension(const JuxLib::CJuxObject& owner,
                               const JuxLib::CJuxValueArray& definitions);

  UICtx& context_;
  [[maybe_unused]] const CmGen::OVTZIRK_1_1001_SchemaBase& writer_;
  JuxLib::CJuxValue attribute_definition_;
};

// The text of "mosk_contentpath" for a value path: each step's reference
// ("@", "." and ":" as "_") and its index in parentheses, the text
// restarting below each object attribute.
std::string ContentPathText(const JuxLib::CJuxValueArray& definitions,
                            const JuxLib::CJuxValueArray& indices);
