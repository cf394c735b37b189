// The accelerator of one object in one user language, in the least form
// the accelerator cache needs: the pair it is kept for. View generation
// completes it with the key name, modifier flags and display text that it
// reads from the object.
#pragma once

#include "h/juxvalue.h"

struct AcceleratorEntry {
  JuxLib::CJuxObject object;
  JuxLib::CJuxObject language;
};
