// The named controls a caller of view processing hands in: parallel lists
// by position of the names, their numbers, texts, records and component
// references. A view looks a control up by a name prefix.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ViewProcessContext;

// A record of a named control; the lookup stores the text it found.
struct NamedControlRecord {
  WytGuiBase::AnsiStr text;
};

struct NamedControls {
  std::vector<std::string> names;
  // Where the last lookup stopped in `names`.
  std::size_t cursor = 0;
  std::vector<std::uint32_t> numbers;
  std::vector<WytGuiBase::AnsiStr> texts;
  std::vector<NamedControlRecord> records;
  std::vector<std::string> components;
};

// The control whose name is `prefix` itself or `prefix` followed by "_"
// and more (the first control when the prefix is empty): `number` and
// `text` receive its number (0 when there is none) and text, which its
// record also stores. `text` is null when no control matches or none is
// handed in. Answers `text`.
WytGuiBase::AnsiStr& FindNamedControl(ViewProcessContext& context, WytGuiBase::AnsiStr& text,
                                      std::uint32_t& number, const char* prefix);

// The component object (JUX.1.1.1.407) of the first named control's
// component reference; blank when there is none.
JuxLib::CJuxObject GetNamedControlComponent(ViewProcessContext& context);
