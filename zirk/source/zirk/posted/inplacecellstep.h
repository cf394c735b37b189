// What one cell of an in-place step leaves to show once the rows are
// written. The model may name an editor for a cell
// (ValueListContext::GetInplaceApplication): an application takes the cell
// over and follows the step; a view or a form is the page the cell's error
// shows it in. A value the kernel stored but objected to (its error line)
// is shown as a warning the user confirms by repeating the command in its
// "_FORCE" form, or, for a cell with a page of its own, as the cell's error
// page.
#pragma once

#include "com/hresult.h"
#include "generation/answers/inplacecellanswers.h"
#include "h/juxvalue.h"

#include <string_view>

class ColumnItem;
struct InplaceEditor;
struct ViewProcessContext;

struct InplaceCellOutcome {
  // The cell has something to show: the kernel's objection to its stored
  // value, or the application it is handed to (nothing of it is then
  // stored from the post).
  bool has_answer = false;
  // The kernel's objection to the stored value: its text and error object;
  // blank without one.
  JuxLib::CJuxValue text;
  JuxLib::CJuxValue error_object;
  // The page the error page shows the cell in; blank for none, when the
  // objection is shown as warnings.
  JuxLib::CJuxValue page;
  // The application the cell is handed to; its object blank without one.
  InplaceHandOver hand_over;
};

// Hands the cell of `column` in `row` to `editor`'s application, when it
// names one: `outcome` has the hand-over as its answer, with
// "mosk_object" (the row), "mosk_form", "mosk_page" (the editor's form and
// view), "mosk_attributes" (the column's attribute path), "mosk_attrdef",
// "mosk_ismulticontrol" (the attribute holds several values) and "commit"
// (`commits`: the step ends in a commit). Other editors leave `outcome`
// alone.
// (posted/inplacecellstep.cpp)
[[nodiscard]] HRESULT HandOverInplaceCell(ViewProcessContext& context, const InplaceEditor& editor,
                                          const JuxLib::CJuxObject& row, const ColumnItem& column,
                                          bool commits, InplaceCellOutcome& outcome);

// Shows what a cell left once the rows are written: an objection without
// a page as warnings with `command` as their action, unless `force_form`
// (the user confirmed them); with a page as the cell's error page, the
// cell (`row`, `attribute`) read-only under `caption`;
// without an objection, the hand-over as a post-commit application. S_OK
// when there is nothing to show.
[[nodiscard]] HRESULT AnswerInplaceCell(ViewProcessContext& context,
                                        const InplaceCellOutcome& outcome,
                                        const JuxLib::CJuxValue& row,
                                        const JuxLib::CJuxValue& attribute,
                                        const JuxLib::CJuxValue& caption, std::string_view command,
                                        bool force_form);
