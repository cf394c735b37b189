// The engine takes a control's site away only through ClearControlSite, and
// counts each time it does, so that a container that saw its control sited
// need not ask the control again until a site may have gone:
//
//   ControlSiteCheck check;            // kept beside the control
//   if (!check.Holds(control)) { ... ask the control, site it ...; check.Note(control, seen); }
#pragma once

#include "com/unknown.h"

#include <cstdint>

// The number of sites the process's engine has cleared so far.
std::uint64_t ControlSiteClearings();

// Clears the site of `control` (through IObjectWithSite; nothing without
// it) and counts the clearing.
void ClearControlSite(IUnknown* control);

// That one control was seen sited when ControlSiteClearings() was
// `clearings`: it still is while no site has been cleared since.
class ControlSiteCheck {
 public:
  bool Holds(const IUnknown* control) const {
    return control_ != nullptr && control == control_ && clearings_ == ControlSiteClearings();
  }
  // Read `clearings` before asking the control, so that a clearing during
  // the question makes the next use ask again.
  void Note(const IUnknown* control, std::uint64_t clearings) {
    control_ = control;
    clearings_ = clearings;
  }
  void Forget() { control_ = nullptr; }

 private:
  const IUnknown* control_ = nullptr;
  std::uint64_t clearings_ = 0;
};
