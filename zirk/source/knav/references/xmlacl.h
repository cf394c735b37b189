// CXMLAcl ("RIDUZI.XMLAcl"): the control of an attribute whose value is an
// access list, a list of entries that each name whom they apply to (a
// domain, a group and a user part) and the access types they grant. It
// keeps the access types it shows as columns, searched once and kept in
// their order for the life of the control, and the candidate lists its
// editor offers in each part.
#pragma once

#include "framework/controlclasses.h"

#include <cstdint>

class CXMLAcl : public CXMLAclBase {
 public:
  // The layout bit a bound control adds to its layout word (8 before).
  static constexpr std::uint32_t kLayoutBound = 16;

  // Keeps the attribute definition and sets kLayoutBound; the name is not
  // kept and the control parameters stay as they are. S_OK.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;

  // Fills access_types, while it is empty, with every access type the
  // local search finds, in access-type order (references/acltypeorder.h);
  // an empty search leaves it empty for the next call to try again. S_OK.
  [[nodiscard]] HRESULT LoadAccessTypes();

 protected:
  ~CXMLAcl() override = default;
};
