// ContentValueContext: what a content field does with its content for one
// call of the generic field control (or of the contents control): so far
// reading an uploaded file back into a new content.
//
//   ContentValueContext content(control, control, attributeDefinition);
//   HRESULT hr = content.ReadUpload(postedPath, &value);
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "juxlib/uictx.h"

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

 private:
  // The object's content check of the new content; S_OK when the object's
  // class has none.
  [[nodiscard]] HRESULT CheckContent(const std::string& path, JuxLib::CJuxContent& content);
  bool ContentCheckApplies(const JuxLib::CJuxObject& object);

  UICtx& context_;
  [[maybe_unused]] const CmGen::OVTZIRK_1_1001_SchemaBase& writer_;
  JuxLib::CJuxValue attribute_definition_;
};
