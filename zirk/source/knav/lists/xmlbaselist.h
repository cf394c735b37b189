// CXMLBaseList ("RIDUZI.XMLBaseList"): a multi-valued attribute of a form
// as a plain list of values, a BaseList element with one Value element per
// value, which the value's child controls fill between ValueEnter and
// ValueLeave. The engine's item writer calls ListEnter, per value
// ValueEnter ... ValueLeave, then ListLeave.
//
// A list that may grow and be edited (flag bits 17 and 1) offers the "Add"
// branch before BaseList closes. Every operation reports its telemetry
// event (407 to 410) and resets the per-call state of the context first;
// without an element stack it answers E_UNEXPECTED.
#pragma once

#include "framework/controlclasses.h"

class CXMLBaseList : public CXMLBaseListBase {
 public:
  // Opens BaseList.
  [[nodiscard]] HRESULT ListEnter() override;
  // Offers "Add" (flag bits 17 and 1), then closes BaseList; a failed
  // branch is returned with BaseList open.
  [[nodiscard]] HRESULT ListLeave() override;
  // Opens Value.
  [[nodiscard]] HRESULT ValueEnter() override;
  // Closes the innermost element, the Value.
  [[nodiscard]] HRESULT ValueLeave() override;

 protected:
  ~CXMLBaseList() override = default;

 private:
  [[nodiscard]] HRESULT Open(std::uint8_t element);
  [[nodiscard]] HRESULT Close();
  // The "Add" branch: "ADD", the create-branch symbol, the kernel's text
  // without its ampersands.
  [[nodiscard]] HRESULT OfferAdd();
};
