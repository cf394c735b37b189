// The form layout reader over one 300-cell layout document (rows of three
// cells, each with a target, a label of two texts with its style, a cell
// style and two behaviour lines): BM_FormLayoutRead loads the document from
// its form (LoadFormLayout) and reads every cell (ReadCell) into an item
// set-up record, beside BM_LibxmlWalkFloor, libxml2 parsing the same text
// and visiting the same elements and attributes directly. Target: the
// reader at most 3 times the floor.
#include "benchsetup.h"
#include "forms/layout/cellreader.h"
#include "forms/layout/formlayout.h"
#include "forms/layout/layoutnodes.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "viewtree/viewsetup.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kCells = 300;
constexpr JuxLib::ObjectId kForm = JuxLib::MakeId(2410, 900);
constexpr JuxLib::ObjectId kTitle = JuxLib::MakeId(2410, 901);

std::string LayoutText() {
  std::string rows;
  for (int i = 0; i < kCells; ++i) {
    if (i % 3 == 0) rows += i == 0 ? "<row>" : "</row><row>";
    rows += "<cell rowspan=\"1\" colspan=\"" + std::to_string(1 + i % 2) +
            "\" width=\"40\" sort=\"up\" index=\"" + std::to_string(i) +
            "\"><target>title</target><label position=\"top\"><text>Title " + std::to_string(i) +
            "</text><text lang=\"de\">Titel</text><style fontsize=\"9\"/></label>"
            "<style visible=\"true\" halign=\"left\"/><behavior><visible>true\n"
            "</visible><changeable>false</changeable></behavior></cell>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<form xmlns=\"http://schemas.example.org/zirk/form/20080414#\"><page><layout>" +
         rows + "</row></layout></page></form>\n";
}

// The engine's model, the form and a set-up record, made once.
struct Prepared {
  BenchSetup steps;
  ViewSetup setup;
};

Prepared& Prepare() {
  static Prepared prepared = [] {
    Prepared made;
    BenchSetup& steps = made.steps;
    if (!steps.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
      return made;
    }
    JuxLib::ModelBuilder b;
    b.Attribute(kTitle, "title", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Object(kForm, JuxId_FormPage, "benchform");
    if (!steps.Commit("committing the form", b)) return made;
    made.setup.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(JuxLib::CJuxObject());
    const JuxLib::CJuxObject form = JuxLib::CJuxRuntime::GetObjectA("JUX.1.2410.1.900", true);
    steps.Step("writing the layout",
               content.SetContent(made.setup.transaction, LayoutText().c_str(), 1, 65001)) &&
        steps.Step(
            "giving the form its layout",
            form.SetAttributeValue(made.setup.transaction, *JuxRef_formlayout(), content, 0));
    return made;
  }();
  return prepared;
}

// Whether `cells` is the layout's count, else the benchmark ends.
bool AllCells(benchmark::State& state, int cells) {
  if (cells != kCells) state.SkipWithError("reading the layout: not every cell was read");
  return cells == kCells;
}

void BM_FormLayoutRead(benchmark::State& state) {
  Prepared& prepared = Prepare();
  if (!prepared.steps.Ready(state)) return;
  ViewSetup& setup = prepared.setup;
  const JuxLib::CJuxObject form = JuxLib::CJuxRuntime::GetObjectA("JUX.1.2410.1.900", true);
  for (auto _ : state) {
    // A build starts without the language list.
    setup.languages.Clear();
    WytOssXml::CXmlNode root;
    if (!BenchSetup::Passes(state, "loading the layout", LoadFormLayout(setup, form, root))) {
      break;
    }
    int cells = 0;
    bool read = true;
    const WytOssXml::CXmlNode layout = FirstElement(FirstElement(root, "page"), "layout");
    for (auto row = FirstElement(layout, "row"); !row.IsNull(); row = NextElement(row, "row")) {
      for (auto cell = FirstElement(row, "cell"); read && !cell.IsNull();
           cell = NextElement(cell, "cell")) {
        ItemSetup record;
        read = BenchSetup::Passes(state, "reading a cell",
                                  ReadCell(record, setup, cell, CellDepth::kTopLevel));
        benchmark::DoNotOptimize(record);
        ++cells;
      }
    }
    if (!read || !AllCells(state, cells)) break;
  }
}
BENCHMARK(BM_FormLayoutRead);

// ---- The floor: libxml2 alone.

bool Named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::size_t Attributes(const xmlNode* node, std::initializer_list<const char*> names) {
  std::size_t length = 0;
  for (const char* name : names) {
    if (xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name))) {
      length += std::strlen(reinterpret_cast<const char*>(value));
      xmlFree(value);
    }
  }
  return length;
}

std::size_t Text(const xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  const std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return length;
}

std::size_t VisitCell(const xmlNode* cell) {
  std::size_t seen = Attributes(
      cell, {"rowspan", "colspan", "width", "height", "sort", "group", "index", "fixed"});
  for (const xmlNode* child = cell->children; child != nullptr; child = child->next) {
    if (Named(child, "target")) {
      seen += Text(child) + Attributes(child, {"type"});
    } else if (Named(child, "label")) {
      seen += Attributes(child, {"position", "rowspan", "colspan"});
      for (const xmlNode* part = child->children; part != nullptr; part = part->next) {
        if (Named(part, "text")) seen += Text(part) + Attributes(part, {"obj", "lang"});
        if (Named(part, "style")) {
          seen += Attributes(
              part, {"visible", "fontfamily", "fontcolor", "fontsize", "valign", "halign"});
        }
      }
    } else if (Named(child, "style")) {
      seen +=
          Attributes(child, {"visible", "fontfamily", "fontcolor", "fontsize", "valign", "halign"});
    } else if (Named(child, "behavior")) {
      for (const xmlNode* line = child->children; line != nullptr; line = line->next) {
        if (line->type == XML_ELEMENT_NODE) seen += Text(line);
      }
    }
  }
  return seen;
}

void BM_LibxmlWalkFloor(benchmark::State& state) {
  const std::string text = LayoutText();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (doc == nullptr) {
      state.SkipWithError("parsing the layout: libxml2 refused it");
      break;
    }
    std::size_t seen = 0;
    int cells = 0;
    for (const xmlNode* page = xmlDocGetRootElement(doc)->children; page; page = page->next) {
      for (const xmlNode* layout = page->children; layout; layout = layout->next) {
        for (const xmlNode* row = layout->children; row; row = row->next) {
          for (const xmlNode* cell = row->children; cell; cell = cell->next) {
            if (!Named(cell, "cell")) continue;
            seen += VisitCell(cell);
            ++cells;
          }
        }
      }
    }
    benchmark::DoNotOptimize(seen);
    xmlFreeDoc(doc);
    if (!AllCells(state, cells)) break;
  }
}
BENCHMARK(BM_LibxmlWalkFloor);

}  // namespace
