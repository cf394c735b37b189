// CXMLInplace ("RIDUZI.XMLInplace"): the frame of an area whose objects the
// user edits in place. The engine's in-place writer opens the Inplace
// element, writes the area's controls into it, and closes it with the
// area's state; the control also writes the area's menu.
//
//   inplace->BeginInplace();
//   ... the area's controls write here ...
//   inplace->EndInplace("state", &changed, 0, 1);
//   inplace->WriteInplaceMenu(&menu);
//
// None of the operations resets the control context.
#pragma once

#include "framework/controlclasses.h"

class CXMLInplace : public CXMLInplaceBase {
 public:
  // Opens Inplace and leaves it open; E_UNEXPECTED without an element stack.
  [[nodiscard]] HRESULT BeginInplace() override;
  // On the open Inplace: "txstr" (when not empty), "isdisabled" and
  // "ismust", "modifiedobjects" (the objects' addresses joined by ";", an
  // element that is no object giving an empty address; left out when that
  // text is empty), then closes it. The first failure is returned and leaves
  // the element open.
  [[nodiscard]] HRESULT EndInplace(const char* text, const JuxLib::CJuxValueArray* objects,
                                   std::uint8_t is_disabled, std::uint8_t is_must) override;
  // A Menu element of the menu schema holding the entries that `menu`
  // describes under "menuentries"; its "menutext" is the menu's text.
  // Always S_OK; nothing is written without an element stack.
  [[nodiscard]] HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary* menu) override;

 protected:
  ~CXMLInplace() override = default;
};
