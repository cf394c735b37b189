// The writers of forms through the recording controls in writing mode: each
// writer call one Call element on the element stack, the document
// serialised as JSON. Beside each, the same elements pushed straight onto
// the element stack from the calls recorded while the first document was
// written.
//
// BM_FormPage: a 50-item grid form (two items a row) written by
// Page::WriteItems through a recording flat view and the items' recording
// controls, beside BM_ElementFloor. BM_ListRows: a 1,000-row, 5-column list
// written by the list output (WriteList) through a recording list view
// control, beside BM_ListRowsPushed. Target: each at most 2.5 times the
// time of its pushed elements.
#include "benchsetup.h"
#include "com/cocreate.h"
#include "com/comobject.h"
#include "com/comptr.h"
#include "forms/listoutput/listoutput.h"
#include "generation/testdata/recordingschema.h"
#include "generation/testing/recordingregistry.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/rpcctx.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/tree/page.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValueArray;

constexpr int kRows = 1000;
constexpr int kColumns = 5;

// The recording controls in writing mode, the engine's model; once.
const BenchSetup& Prepared() {
  static const BenchSetup kSetup = [] {
    if (std::getenv("OVT_BUILD_DIR") == nullptr) ::setenv("OVT_BUILD_DIR", OVT_BUILD_DIR, 1);
    UseWritingRecordingControls();
    BenchSetup setup;
    setup.Check("loading the recording controls", RecordingControls().Loaded(),
                TestLibrary::InBuild(kRecordingControlsLibrary) + " does not load") &&
        setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"});
    return setup;
  }();
  return kSetup;
}

// A site that offers one RPC context's element stack and buffer.
class StackSite : public ComObjectRoot, public IServiceProvider {
 public:
  using Interfaces = ComInterfaces<IServiceProvider>;
  ComPtr<ComObject<RpcCtx>> output = ComObject<RpcCtx>::Create();

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service == IElementStackService::kIid || service == IStrBufferService::kIid) {
      return output->QueryInterface(riid, ppv);
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
};

// Opens the document's root, the Page the recording controls' documents
// start with.
void OpenRoot(RpcCtx& output) {
  static const CmGen::OVTZIRK_1_1001_Page kPage;
  DropResult("clearing the stack", output.Clear());
  DropResult("opening the root",
             output.PushElement(&kPage.GetSchema(), CmGen::OVTZIRK_1_1001_Page::Element::kPage,
                                nullptr, true));
}

// Closes the root and serialises the document; its text.
std::string_view CloseRoot(RpcCtx& output) {
  StrBuffer* buffer = nullptr;
  DropResult("getting the buffer", output.GetBuffer(&buffer));
  buffer->Reset();
  DropResult("closing the root", output.PopElement(nullptr, true));
  DropResult("writing the document", output.GenerateOutput(ElementStack::kOutputJson, &output));
  return buffer->View();
}

// A recording control of `prog_id` (`name` in `steps`) as `I`, sited on
// `site`.
template <class I>
ComPtr<I> SitedControl(BenchSetup& steps, const char* name, const char16_t* prog_id,
                       StackSite& site) {
  CLSID clsid{};
  ComPtr<I> control;
  ComPtr<IObjectWithSite> sited;
  const std::string step = std::string("creating ") + name;
  steps.Step(step, CLSIDFromProgID(prog_id, &clsid)) &&
      steps.Step(step, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, I::kIid,
                                        control.PutVoid())) &&
      steps.Step(step, control->QueryInterface(IObjectWithSite::kIid, sited.PutVoid())) &&
      steps.Step("siting " + std::string(name),
                 sited->SetSite(static_cast<IServiceProvider*>(&site)));
  return control;
}

constexpr int kFormItems = 50;

// A form page of kFormItems items, two a row, written through a recording
// flat view and one recording value control, both sited on one element
// stack; after Prepared, its own steps in `steps`.
struct FormPage {
  FormPage() {
    view.flat_view.state = 0;
    view.flat_view.writer =
        SitedControl<IFlatViewWriter>(steps, "the flat view", u"RIDUZI.XMLFlatView", *site.Get());
    const ComPtr<IViewValue> value =
        SitedControl<IViewValue>(steps, "the value control", u"RIDUZI.XMLBase", *site.Get());
    context.app_view = &view;
    context.object = CJuxString::FromCStr("the page's object");
    for (int n = 0; n < kFormItems; ++n) {
      auto* item = new Item(0, 0);
      item->active = true;
      item->same_row = n % 2 == 1;
      item->name = WytGuiBase::AnsiStr(("field" + std::to_string(n)).c_str());
      item->identifier = item->name;
      item->caption = WytGuiBase::AnsiStr(("Field " + std::to_string(n)).c_str());
      item->control_writer.state = 0;
      item->control_writer.view_value = value;
      page.items.Append(item);
    }
  }

  // The page's document; nothing when it failed, which ends the benchmark.
  std::optional<std::string_view> Write(benchmark::State& state) {
    OpenRoot(*site->output.Get());
    context.index_count = 0;
    if (!BenchSetup::Passes(
            state, "writing the form",
            page.WriteItems(context, view.flat_view, false, false, nullptr, nullptr))) {
      return std::nullopt;
    }
    return CloseRoot(*site->output.Get());
  }

  BenchSetup steps;
  ComPtr<ComObject<StackSite>> site = ComObject<StackSite>::Create();
  ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
  AppView view;
  Page page;
};

// A list of kRows object-less rows with kColumns text columns, written
// through a recording list view control sited on its own element stack;
// after Prepared, its own steps in `steps`.
struct ListRows {
  ListRows() {
    writer =
        SitedControl<IListViewWriter>(steps, "the list view", u"RIDUZI.XMLListView", *site.Get());
    list.context = &context;
    list.item = &item;
    list.writer = writer;
    for (int r = 0; r < kRows; ++r) {
      DropResult("appending a row", list.objects.Append(JuxLib::CJuxInteger::FromInt64(r)));
    }
    list.row_count = list.total_count = kRows;
    list.column_menus = true;
    for (int c = 0; c < kColumns; ++c) {
      ListColumnOutput column;
      column.item = items.emplace_back(std::make_unique<ColumnItem>(0)).get();
      column.title = WytGuiBase::AnsiStr(("Column " + std::to_string(c)).c_str());
      CJuxValueArray cells;
      for (int r = 0; r < kRows; ++r) {
        const std::string text = "cell " + std::to_string(r) + "." + std::to_string(c);
        DropResult("appending a cell", cells.Append(CJuxString::FromCStr(text.c_str())));
      }
      output.columns.push_back(column);
      list.column_values[c] = std::move(cells);
    }
  }

  // The list's document; nothing when it failed, which ends the benchmark.
  std::optional<std::string_view> Write(benchmark::State& state) {
    OpenRoot(*site->output.Get());
    context.index_count = 0;
    if (!BenchSetup::Passes(state, "writing the list", WriteList(list, output, context))) {
      return std::nullopt;
    }
    return CloseRoot(*site->output.Get());
  }

  BenchSetup steps;
  ComPtr<ComObject<StackSite>> site = ComObject<StackSite>::Create();
  ComPtr<IListViewWriter> writer;
  ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
  Item item{0, 0};
  std::vector<std::unique_ptr<ColumnItem>> items;
  ValueListContext list;
  ListOutput output;
};

// The recorded calls pushed as the recording controls write them.
class PushedCalls {
 public:
  explicit PushedCalls(std::vector<RecordedCall> calls) : calls_(std::move(calls)) {}

  std::string_view Write(RpcCtx& output) const {
    OpenRoot(output);
    for (const RecordedCall& call : calls_) {
      DropResult("a call", output.PushElement(&RecordingSchema::kInfo, RecordingSchema::kCall,
                                              nullptr, true));
      DropResult("its control", output.SetAttribute(
                                    RecordingSchema::kControl,
                                    ElementValue::Text(call.control.c_str(), call.control.size())));
      DropResult("its operation", output.SetAttribute(RecordingSchema::kOp,
                                                      ElementValue::Text(call.operation.c_str(),
                                                                         call.operation.size())));
      for (const std::string& argument : call.arguments) {
        const ElementValue text = ElementValue::Text(argument.c_str(), argument.size());
        DropResult("an argument",
                   output.PushElement(&RecordingSchema::kInfo, RecordingSchema::kArg, &text, true));
        DropResult("its end", output.PopElement(nullptr, true));
      }
      DropResult("the call's end", output.PopElement(nullptr, true));
    }
    return CloseRoot(output);
  }

 private:
  std::vector<RecordedCall> calls_;
};

// The calls written, without the controls' siting.
std::vector<RecordedCall> WrittenCalls(const RecordingControls& controls) {
  std::vector<RecordedCall> calls;
  for (RecordedCall& call : controls.Calls()) {
    if (call.operation != "SetSite") calls.push_back(std::move(call));
  }
  return calls;
}

void BM_FormPage(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  FormPage form;
  if (!form.steps.Ready(state)) return;
  RecordingControls controls;
  controls.Clear();
  const std::optional<std::string_view> written = form.Write(state);
  if (!written) return;
  // The floor writes into the same buffer.
  const std::string first(*written);
  if (first != PushedCalls(WrittenCalls(controls)).Write(*form.site->output.Get())) {
    state.SkipWithError("the two documents differ");
    return;
  }
  controls.SetKnobs("write;unrecorded");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string_view> written = form.Write(state);
    if (!written) break;
    bytes = written->size();
  }
  controls.SetKnobs("write");
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_FormPage);

void BM_ElementFloor(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  FormPage form;
  if (!form.steps.Ready(state)) return;
  RecordingControls controls;
  controls.Clear();
  if (!form.Write(state)) return;
  const PushedCalls calls(WrittenCalls(controls));
  RpcCtx& output = *form.site->output.Get();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = calls.Write(output).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ElementFloor);

void BM_ListRows(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  ListRows rows;
  if (!rows.steps.Ready(state)) return;
  RecordingControls controls;
  controls.Clear();
  const std::optional<std::string_view> written = rows.Write(state);
  if (!written) return;
  // The floor writes into the same buffer.
  const std::string first(*written);
  if (first != PushedCalls(WrittenCalls(controls)).Write(*rows.site->output.Get())) {
    state.SkipWithError("the two documents differ");
    return;
  }
  controls.SetKnobs("write;unrecorded");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string_view> written = rows.Write(state);
    if (!written) break;
    bytes = written->size();
  }
  controls.SetKnobs("write");
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ListRows);

void BM_ListRowsPushed(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  ListRows rows;
  if (!rows.steps.Ready(state)) return;
  RecordingControls controls;
  controls.Clear();
  if (!rows.Write(state)) return;
  const PushedCalls calls(WrittenCalls(controls));
  RpcCtx& output = *rows.site->output.Get();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = calls.Write(output).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ListRowsPushed);

}  // namespace
