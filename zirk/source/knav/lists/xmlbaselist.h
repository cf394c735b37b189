// CXMLBaseList ("RIDUZI.XMLBaseList"): a multi-valued attribute of a form
// as a plain list of values, a BaseList element with one Value element per
// value, which the value's child controls fill between ValueEnter and
// ValueLeave. The engine's item writer calls ListEnter, per value
// ValueEnter ... ValueLeave, then ListLeave.
//
// This form writes the frame only: it offers no "Add" branch. Every
// operation resets the per-call state of the context first; without an
// element stack it answers E_UNEXPECTED.
#pragma once

#include "framework/controlclasses.h"

class CXMLBaseList : public CXMLBaseListBase {
 public:
  // Opens BaseList.
  [[nodiscard]] HRESULT ListEnter() override;
  // Closes BaseList.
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
};
