// ValueListContext::InplaceEdit: one step of an in-place edit of list rows,
// as a list of named phases over one InplaceRun; the answer and the state
// save run whatever the phases before them met.
#include "forms/listoutput/listoutput.h"
#include "generation/pipeline/showpostcommitapplication.h"
#include "h/droppedresult.h"
#include "h/indexpath.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsaccess.h"
#include "juxlib/kernelerror.h"
#include "juxlib/result.h"
#include "language/texts/attributevalue.h"
#include "lists/checks/fieldaccess.h"
#include "lists/context/inplaceactionlog.h"
#include "lists/context/valuelistcontext.h"
#include "posted/inplaceaggregateline.h"
#include "posted/inplacecellstep.h"
#include "posted/inplaceclipboard.h"
#include "posted/inplacecommit.h"
#include "posted/inplacesteps.h"
#include "request/zirkcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/guards/contextright.h"
#include "viewtree/inplace/inplaceeditor.h"
#include "viewtree/item/item.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/tree/columnitem.h"
#include "wytgui/datetime.h"

#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

struct InplaceRun {
  ValueListContext& list;
  ViewProcessContext& context;
  std::string_view command;
  InplaceCommandKind kind;
  bool force;
  CJuxValueArray rows;
  // The edited column, its position and its attribute; null, 0 and blank
  // when the list has none.
  ColumnItem* column = nullptr;
  std::uint32_t column_position = 0;
  CJuxObject attribute;
  std::string column_text;
  // By row address, the values the step replaced.
  CJuxDictionary replaced = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValueArray touched;
  HRESULT result = S_OK;
  // The kernel's report of the first failure, which the answer's own
  // kernel calls must not replace.
  JuxLib::KernelError refusal;
  // The first cell that left something to show, and its row.
  InplaceCellOutcome cell;
  CJuxValue cell_row;

  bool Good() const { return SUCCEEDED(result); }
  void Carry(HRESULT hr) {
    if (!Good()) return;
    result = hr;
    // A failure the kernel did not report leaves an older report behind.
    if (FAILED(hr) && JuxLib::GetKernelError().code == hr) refusal = JuxLib::GetKernelError();
  }
  bool Is(InplaceStep step) const { return kind.step == step; }
};

std::string NameOf(const ViewProcessContext& context, const CJuxObject& object) {
  return JuxLib::CJuxString::ToString(object.GetName(context.transaction));
}

// ---- The rows

// The posted field `name` into `value`; false when it was not posted (or
// cannot be read).
bool ReadFormValue(const ViewProcessContext& context, std::string_view name, AnsiStr& value) {
  if (context.control == nullptr) return false;
  const HRESULT read = context.control->GetFormValue(name, &value);
  if (FAILED(read)) DropResult("reading a posted in-place field", read);
  return read == S_OK;
}

// The posted field `name`; empty when it was not posted.
AnsiStr FormValue(const ViewProcessContext& context, std::string_view name) {
  AnsiStr value;
  return ReadFormValue(context, name, value) ? value : AnsiStr();
}

// A feeded list's posted "keys", decoded by the kernel as literals: the
// objects the user may read become rows of the list.
void AddFeededRows(InplaceRun& run) {
  if (FormValue(run.context, "isFeeded").View() != "1") return;
  const AnsiStr keys = FormValue(run.context, "keys");
  CJuxValue answer;
  CJuxValue unused;
  const HRESULT decoded = ObjectCallAction_DecodeClientText(
      JuxLib::CJuxRuntime::GetCurrentUser(), run.context.transaction,
      JuxLib::CJuxString::FromCStr(keys.GetChars()), answer, CJuxValue(), unused);
  if (FAILED(decoded)) return;
  const CJuxValue addresses = CJuxDictionary::FromValue(answer).GetEntry("keys");
  run.list.total_count += AppendFeededRows(run.context.transaction, addresses, run.list.objects);
}

// The request's transaction variables carried into the step's own
// transaction.
HRESULT CarryVariables(InplaceRun& run, const JuxLib::CJuxTransaction& step_transaction) {
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  CJuxValue carried;
  const HRESULT saved =
      ObjectCallAction_SaveTransactionVariables(environment, run.context.transaction, carried);
  if (FAILED(saved)) return saved;
  return ObjectCallAction_RestoreTransactionVariables(environment, step_transaction, carried);
}

void FindColumn(InplaceRun& run, std::string_view text) {
  for (std::uint32_t i = 0; i < run.list.columns.size(); ++i) {
    ColumnItem* column = run.list.columns[i];
    if (column == nullptr) continue;
    if (!text.empty() && column->column_reference.View() != text) continue;
    run.column = column;
    run.column_position = i;
    run.attribute = column->definition;
    run.column_text = column->column_reference.GetChars();
    return;
  }
}

// ---- Undo: the rows and values of the user's last recorded action on
// this list, which the undo then drops.

// A row changed after the action was recorded (JUX.1.1.1.6788) keeps its
// later values.
bool ChangedSince(const JuxLib::CJuxTransaction& transaction, const CJuxValue& row,
                  const CJuxValue& recorded) {
  const JuxLib::CJuxDateTime changed =
      ObjectGetDateTime_lookchanged(CJuxObject::FromValue(row), transaction);
  if (!JuxLib::HasValue(changed) || !JuxLib::HasValue(recorded)) return false;
  WytGuiBase::DateTime changed_at;
  WytGuiBase::DateTime recorded_at;
  JuxLib::CJuxDateTime::Unpack(changed, changed_at);
  JuxLib::CJuxDateTime::Unpack(recorded, recorded_at);
  return WytGuiBase::CompareDateTime(changed_at, recorded_at) > 0;
}

HRESULT TakeUndo(InplaceRun& run) {
  InplaceEditAction action;
  HRESULT hr = ReadInplaceEditAction(run.context.transaction, action);
  run.rows.Clear();
  if (hr != S_OK) return hr;
  const CJuxValue list_object = run.list.item != nullptr ? run.list.item->object : CJuxValue();
  if (!JuxLib::KernelValuesEqual(action.object, run.context.object, run.context.transaction) ||
      !JuxLib::KernelValuesEqual(action.list_object, list_object, run.context.transaction)) {
    return S_OK;
  }
  const CJuxDictionary values = CJuxDictionary::FromValue(action.values);
  CJuxValueArray addresses;
  for (std::uint32_t i = 0; i < values.GetEntryCount(); ++i) {
    const AnsiStr key = values.GetEntryKey(i);
    if (!key.View().starts_with("JUX.")) continue;
    if (FAILED(hr = addresses.Append(JuxLib::CJuxString::FromCStr(key.GetChars())))) return hr;
  }
  CJuxValueArray named;
  AppendFeededRows(run.context.transaction, addresses, named);
  for (std::uint32_t i = 0; i < named.GetCount(); ++i) {
    if (ChangedSince(run.context.transaction, named[i], action.date)) continue;
    if (FAILED(hr = run.rows.Append(named[i]))) return hr;
  }
  run.replaced = values;
  FindColumn(run, action.text);
  return DropInplaceEditAction(run.context.transaction);
}

// ---- The checks before a step touches a row

// The list's own attribute of the object it is shown for must not have
// changed in the transaction meanwhile (its rows would not be what the
// user sees).
HRESULT CheckListUnchanged(const InplaceRun& run) {
  if (run.list.item == nullptr) return S_OK;
  const CJuxObject shown = CJuxObject::FromValue(run.context.object);
  if (!run.context.transaction.IsChanged(shown, run.list.item->definition)) return S_OK;
  return JuxLib::RaiseKernelError(JuxId_ErrChangedMeanwhile, {NameOf(run.context, shown)});
}

HRESULT CheckStart(InplaceRun& run) {
  if (run.force) {
    CJuxValue off;
    const HRESULT read = ObjectCallAction_GetConfigurationValue(
        *JuxRef_DefaultWebConfiguration(), run.context.transaction, *JuxRef_inplaceoff(), off);
    if (FAILED(read)) return read;
    if (off.ToBoolean()) return E_FAIL;
  }
  if (!JuxLib::HasValue(run.context.current_value)) {
    const CJuxObject parent = CJuxObject::FromValue(
        CJuxDictionary::FromValue(run.context.scope).GetEntryValue("mosk_parent"));
    if (JuxLib::HasValue(parent) && run.context.transaction.IsCreated(parent)) {
      return JuxLib::RaiseKernelError(JuxId_ErrParentCreated, {NameOf(run.context, parent)});
    }
  }
  const CJuxObject shown = CJuxObject::FromValue(run.context.object);
  const CJuxObject definition = run.list.item != nullptr ? run.list.item->definition : CJuxObject();
  if (!CheckRight(run.context, shown, *JuxRef_AccessInplaceEdit(), definition)) return E_FAIL;
  for (std::uint32_t i = 0; i < run.rows.GetCount(); ++i) {
    CJuxValue answer;
    const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
    const HRESULT begun = ObjectCallAction_BeginInplaceEdit(
        CJuxObject::FromValue(run.rows[i]), run.context.transaction, no, no, answer);
    if (FAILED(begun)) return begun;
  }
  return S_OK;
}

// ---- One cell: the row object's value of the edited column

bool Commits(const InplaceRun& run) {
  return !run.Is(InplaceStep::kStart) && !run.Is(InplaceStep::kAbort);
}

// A cell's field names its row by the row's index in the list, as every
// posted row of a list does; a row the list does not hold (a feeded key
// left out) keeps its place in the step.
std::uint32_t ListIndexOf(const InplaceRun& run, const CJuxObject& row, std::uint32_t position) {
  for (std::uint32_t r = 0; r < run.list.objects.GetCount(); ++r) {
    if (CJuxObject::FromValue(run.list.objects[r]) == row) return r;
  }
  return position;
}

std::string CellField(const InplaceRun& run, std::uint32_t index) {
  return "f" + std::string(run.list.index_path.View()) + "_" + std::to_string(index) + "_" +
         std::to_string(run.column_position);
}

// The plain text control writes no editor into a list cell.
bool HasStdTextControl(const ColumnItem& column) {
  const auto* first = column.control_definitions.GetHead();
  return first != nullptr &&
         CJuxObject::FromValue(first->element->control_object) == *JuxRef_ControlStdText();
}

// The column's access set, evaluated with the column in edit mode: a set
// that names no right the user holds on the row refuses the cell.
HRESULT CheckFieldAccess(InplaceRun& run, const CJuxObject& row, const std::string& attribute) {
  ColumnItem& column = *run.column;
  const bool was_writing = column.write;
  column.write = true;
  FieldAccess access;
  EvaluateFieldAccessSet(access, run.context, column, row,
                         row.GetAttributeValue(run.context.transaction, run.attribute, 0));
  const bool refused = access.access_set.GetCount() > 0 && !column.write;
  EndFieldAccess(access);
  column.write = was_writing;
  if (!refused) return S_OK;
  return JuxLib::RaiseKernelError(JuxId_ErrNoChangeAccess, {attribute});
}

HRESULT CheckCell(InplaceRun& run, const CJuxObject& row) {
  const JuxLib::CJuxTransaction& transaction = run.context.transaction;
  const std::string attribute = NameOf(run.context, run.attribute);
  if (!row.HasAttribute(transaction, run.attribute).ToBoolean()) {
    return JuxLib::RaiseKernelError(JuxId_ErrMissingAttribute,
                                    {attribute, NameOf(run.context, row)});
  }
  if (JuxTools::IsMultipleAttribute(transaction, run.attribute) || transaction.IsCreated(row)) {
    return JuxLib::RaiseKernelError(JuxId_ErrInplaceCellRefused, {attribute});
  }
  if (const HRESULT access = JuxTools::CheckAttrSetAccess(transaction, row, run.attribute);
      FAILED(access)) {
    return access;
  }
  if (run.list.item != nullptr && !run.list.item->changeable) {
    return JuxLib::RaiseKernelError(JuxId_ErrNotChangeable, {attribute, NameOf(run.context, row)});
  }
  if (run.Is(InplaceStep::kStart) && HasStdTextControl(*run.column)) {
    return JuxLib::RaiseKernelError(JuxId_ErrInplaceControl, {attribute});
  }
  return CheckFieldAccess(run, row, attribute);
}

// The posted text of the cell stored when it differs from the stored value
// (or always in a "_FORCE" form), what it replaced kept. A cell the client
// did not post is left alone.
HRESULT StorePostedCell(InplaceRun& run, const CJuxObject& row, std::uint32_t index,
                        const InplaceEditor& editor) {
  AnsiStr posted;
  if (!ReadFormValue(run.context, CellField(run, index), posted)) return S_OK;
  const CJuxValue value = JuxLib::CJuxString::FromCStr(posted.GetChars());
  const CJuxValue stored = row.GetAttributeValue(run.context.transaction, run.attribute, 0);
  if (!run.kind.force_form && JuxLib::CJuxString::ToString(stored) == posted.View()) return S_OK;
  HRESULT hr = KeepInplaceValues(run.context.transaction, row, run.attribute, run.replaced);
  if (SUCCEEDED(hr)) hr = row.SetAttributeValue(run.context.transaction, run.attribute, value);
  if (FAILED(hr) || run.kind.force_form) return hr;
  InplaceLineError line;
  hr = ReadInplaceAggregateLine(run.context, run.context.transaction, line);
  if (JuxLib::HasValue(line.text) && !run.cell.has_answer) {
    run.cell.text = line.text;
    run.cell.error_object = line.object;
    run.cell.page = JuxLib::HasValue(editor.view) ? CJuxValue(editor.view) : CJuxValue(editor.form);
    run.cell.has_answer = true;
    run.cell_row = row;
  }
  return FAILED(hr) ? hr : S_OK;
}

// The cell's editor as an input field holding the stored value.
HRESULT WriteCellEditor(InplaceRun& run, const CJuxObject& row, std::uint32_t index) {
  CJuxValue value;
  const HRESULT loaded =
      LoadValueAtPath(run.column->attribute_path, run.context.transaction, row, value);
  if (FAILED(loaded)) return loaded;
  const std::string field = CellField(run, index);
  return EditValue(run.context, run.column->control_writer, &value, field.c_str());
}

// The editor the model names for the cell; true when its application
// took the cell over (the first such cell is handed to it).
bool HandOverCell(InplaceRun& run, const CJuxObject& row, InplaceEditor& editor, HRESULT& hr) {
  hr = run.list.GetInplaceApplication(run.context, row, row.GetClass(), run.attribute,
                                      run.column->attribute_path.definitions, editor);
  InplaceCellOutcome outcome;
  if (SUCCEEDED(hr)) {
    hr = HandOverInplaceCell(run.context, editor, row, *run.column, Commits(run), outcome);
  }
  if (FAILED(hr) || !outcome.has_answer) return FAILED(hr);
  if (!run.cell.has_answer) {
    run.cell = outcome;
    run.cell_row = row;
  }
  return true;
}

HRESULT EditCell(InplaceRun& run, const CJuxObject& row, std::uint32_t index) {
  HRESULT hr = CheckCell(run, row);
  InplaceEditor editor;
  if (SUCCEEDED(hr) && HandOverCell(run, row, editor, hr)) return hr;
  if (SUCCEEDED(hr) && !run.Is(InplaceStep::kCommit)) {
    hr = LockInplaceObject(run.context, run.context.transaction, row, !run.Is(InplaceStep::kStart),
                           false);
  }
  if (FAILED(hr)) return hr;
  if (run.Is(InplaceStep::kStart)) {
    hr = KeepInplaceTransaction(run.context, run.context.transaction);
    return SUCCEEDED(hr) ? WriteCellEditor(run, row, index) : hr;
  }
  if (run.Is(InplaceStep::kCommit) || run.Is(InplaceStep::kPaste)) {
    return StorePostedCell(run, row, index, editor);
  }
  return S_OK;
}

HRESULT EditCells(InplaceRun& run) {
  if (run.column == nullptr) return S_OK;
  for (std::uint32_t i = 0; i < run.rows.GetCount(); ++i) {
    const CJuxObject row = CJuxObject::FromValue(run.rows[i]);
    if (const HRESULT hr = EditCell(run, row, ListIndexOf(run, row, i)); FAILED(hr)) return hr;
  }
  return S_OK;
}

// ---- The end of a step that changed cells: committed, and recorded for
// the next undo.

HRESULT CommitStep(InplaceRun& run) {
  HRESULT hr = CommitInplaceTransaction(run.context, run.context.transaction, run.touched, false);
  if (FAILED(hr) || run.Is(InplaceStep::kUndo)) return hr;
  const CJuxValue now =
      JuxLib::CJuxRuntime::GetCurrentDateTime(JuxLib::CJuxRuntime::GetCurrentUser());
  return RecordInplaceEditAction(run.list, run.context, run.replaced, run.column_text, run.command,
                                 now);
}

// ---- The answer: the rows written again inside the in-place writer's
// frame, with the error of a failed step.
HRESULT WriteRows(InplaceRun& run) {
  if (!run.list.writer) return S_OK;
  HRESULT hr = run.list.PrepareData(run.context);
  if (SUCCEEDED(hr)) {
    ListOutput output = ListOutputOf(run.list, run.context);
    hr = WriteList(run.list, output, run.context);
  }
  return hr;
}

std::string ErrorText(const InplaceRun& run) {
  if (JuxLib::HasValue(run.cell.text)) return JuxLib::CJuxString::ToString(run.cell.text);
  if (run.Good() || (run.result == E_FAIL && run.refusal.error == 0)) return {};
  if (run.refusal.error != 0) return run.refusal.text;
  return JuxLib::CJuxString::ToString(JuxLib::CJuxResult::GetResultString(run.result));
}

HRESULT WriteAnswer(InplaceRun& run, bool begun) {
  HRESULT hr = WriteRows(run);
  if (begun && run.list.item != nullptr) {
    const std::string error = ErrorText(run);
    const HRESULT ended =
        CallWriter(run.context, run.list.item->inplace, &IInplaceWriter::EndInplace, error.c_str(),
                   &run.touched, std::uint8_t{0}, std::uint8_t{0});
    if (SUCCEEDED(hr)) hr = ended;
  }
  if (SUCCEEDED(hr) && run.cell.has_answer) {
    const CJuxValue caption = run.attribute.GetName(run.context.transaction);
    hr = AnswerInplaceCell(run.context, run.cell, run.cell_row, run.attribute, caption, run.command,
                           run.kind.force_form);
  } else if (SUCCEEDED(hr) && run.Good() && Commits(run) && run.context.control != nullptr) {
    // Only a request's control queues what a commit asks to show.
    hr = ShowPostCommitApplication(run.context, false);
  }
  return hr;
}

// The list's in-place page prepared and its writer opened; false when
// either fails (the answer then writes no in-place frame).
bool BeginAnswer(InplaceRun& run) {
  if (run.list.item == nullptr) return false;
  Item& item = *run.list.item;
  HRESULT begun =
      PreparePageTree(item, run.context, run.list.menu_texts[0], run.list.menu_texts[1]);
  if (SUCCEEDED(begun))
    begun = CallWriter(run.context, item.inplace, &IInplaceWriter::BeginInplace);
  DropResult("opening the in-place writer", begun);
  return SUCCEEDED(begun);
}

// The refusals that stop a step before it touches a row (an undo first
// takes its rows from the user's log).
void CheckRows(InplaceRun& run) {
  if (run.Is(InplaceStep::kUndo)) run.Carry(TakeUndo(run));
  if (run.Good() && !run.Is(InplaceStep::kCommit) && !run.Is(InplaceStep::kAbort)) {
    run.Carry(CheckListUnchanged(run));
  }
  if (run.Good()) {
    const bool multiple = JuxTools::IsMultipleAttribute(run.context.transaction, run.attribute);
    run.Carry(CheckInplaceRows(run.context.transaction, run.kind.step, run.rows, multiple));
  }
  if (run.Good() && run.Is(InplaceStep::kStart)) run.Carry(CheckStart(run));
}

// The refusals, then the step itself once the answer is opened; whether
// the in-place writer opened.
bool RunStep(InplaceRun& run) {
  CheckRows(run);
  const bool begun = BeginAnswer(run);
  if (run.Good() && run.Is(InplaceStep::kAbort)) {
    run.Carry(run.context.transaction.Abort());
    return begun;
  }
  if (run.Good()) run.Carry(EditCells(run));
  if (run.Good()) {
    run.Carry(HandleInplaceClipboard(run.context.transaction, run.kind.step, run.rows,
                                     run.attribute, run.replaced));
  }
  if (run.Good() && Commits(run)) run.Carry(CommitStep(run));
  return begun;
}

}  // namespace

HRESULT ValueListContext::InplaceEdit(ViewProcessContext& view_context, std::string_view command,
                                      const CJuxValueArray& selected, std::string_view column,
                                      bool force) {
  HRESULT hr = PrepareDisplayView(view_context);
  if (SUCCEEDED(hr)) hr = PrepareColumns(view_context);
  if (FAILED(hr)) return hr;
  return EditInplace(view_context, command, selected, column, force);
}

HRESULT ValueListContext::EditInplace(ViewProcessContext& view_context, std::string_view command,
                                      const CJuxValueArray& selected, std::string_view column,
                                      bool force) {
  InplaceRun run{*this, view_context, command, ClassifyInplaceCommand(command), force, selected};
  const JuxLib::CJuxTransaction step_transaction(JuxLib::CJuxTransaction::kCreateNew);
  const std::uint32_t depth = view_context.index_count;
  index_path = FormatIndexPath(view_context.index_entries.data(), depth, 0, '_');
  AddFeededRows(run);
  const HRESULT carried = CarryVariables(run, step_transaction);
  FindColumn(run, column);
  const bool begun = SUCCEEDED(carried) && RunStep(run);
  const HRESULT answered = SUCCEEDED(carried) ? WriteAnswer(run, begun) : S_OK;
  view_context.index_count = depth;
  const HRESULT saved = view_context.FixState(false);
  if (FAILED(carried)) return carried;
  if (!run.Good()) {
    if (run.refusal.error != 0) JuxLib::RestoreKernelError(run.refusal);
    return run.result;
  }
  return FAILED(answered) ? answered : saved;
}
