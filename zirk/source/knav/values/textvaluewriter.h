// The text writer of the text control: one text, or a list of texts, as a
// text area (EditText) or as read-only text (ViewText), one TextLine element
// per line.
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <cstdint>
#include <string_view>

struct TextValueWriter {
  UICtx& context;
  CmGen::OVTZIRK_1_1001_SchemaText& writer;
  std::int32_t rows = 4;
  std::int32_t cols = 0;
  bool show_resizebar = true;
  bool html_string_def = false;
  bool multi_line = false;  // carried for the layout; the writers do not read it

  // The lines of `text` (split at line feeds, a carriage return before one
  // dropped; no line after a final line feed). `empty`: nothing in view
  // mode, a text area without lines in edit mode.
  [[nodiscard]] HRESULT WriteText(bool empty, std::string_view text) const;
  // Each string of `list` split at its line feeds; an entry that is no
  // string is an empty line.
  [[nodiscard]] HRESULT WriteTextList(bool empty, const JuxLib::CJuxValue& list) const;

 private:
  template <class LineSource>
  [[nodiscard]] HRESULT WriteLines(bool empty, const LineSource& lines) const;
  [[nodiscard]] HRESULT WriteLine(std::string_view line) const;
};
