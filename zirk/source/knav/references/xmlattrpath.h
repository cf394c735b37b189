// CXMLAttrPath ("RIDUZI.XMLAttrPath"): a path of kernel objects, such as the
// attribute definitions that lead from an object to a nested attribute,
// shown read-only as one AttrPath element with an AttrPathElement per step:
// the step's name as text, its icon and an indent that grows with its
// position.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLAttrPath : public CXMLAttrPathBase {
 public:
  // How much further each step is indented than the one before.
  static constexpr std::int32_t kIndentStep = 8;

  // The value's steps in list order, each object with its icon (the
  // empty-object symbol when the kernel knows none) and its name; an entry
  // that is no object writes nothing but keeps its place in the indents. An
  // unset, blank or empty value writes nothing. The element stack's first
  // failure.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

 protected:
  ~CXMLAttrPath() override = default;
};
