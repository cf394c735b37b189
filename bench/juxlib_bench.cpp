// Attribute reads of the kernel stand-in: committed state, through a
// transaction with changes of its own, and under a user whose rights are
// checked on every read.
#include "benchsetup.h"
#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxobject.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/session.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace JuxLib;

constexpr ObjectId kTitle = MakeId(500, 10);
constexpr ObjectId kDocument = MakeId(500, 20);
constexpr ObjectId kUser = MakeId(500, 200);
constexpr ObjectId kRole = MakeId(500, 210);
constexpr int kDocuments = 1000;

// Documents take the numbers 1000 to 1999, clear of the model's own ids above, the highest of
// which is 300.
ObjectId DocumentId(int i) { return MakeId(500, 1000 + i); }

// The meta-model and a thousand documents, once per process.
const BenchSetup& Prepared() {
  // A failed step is kept as well: the static is built once, so each benchmark meets the same
  // failure through Ready and returns before it reads.
  static const BenchSetup kSetup = [] {
    BenchSetup setup;
    if (!setup.Models("loading the meta-model", OVT_MODEL_DIR, {"meta.json"})) return setup;
    ModelBuilder b;
    b.Component(MakeId(500, 1), "BENCH", 1, 500);
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
    b.Class(kDocument, "Document", {Meta::kComponentObject}, {kTitle});
    b.Role(kRole, "readers");
    b.User(kUser, "reader", {kRole});
    // The reader holds its read right through the role, and this grant is what the reads of
    // BM_ReadWithAccessCheck rest on.
    b.Grant(MakeId(500, 300), {kRole}, {kDocument}, {Meta::kRightRead});
    for (int i = 0; i < kDocuments; ++i) {
      b.Object(DocumentId(i), kDocument);
      b.Set(DocumentId(i), kTitle, CJuxString::FromCStr("A title"));
    }
    setup.Commit("committing the documents", b);
    return setup;
  }();
  return kSetup;
}

void ReadTitles(benchmark::State& state, const CJuxTransaction& tx) {
  const CJuxObject title = Store::Get().MakeObject(kTitle);
  // With 1000 documents this is number 500, id 1500. Being a multiple of 10, it is among those
  // BM_ReadThroughTransaction changes, so that benchmark reads a title set in its own transaction.
  const CJuxObject document = Store::Get().MakeObject(DocumentId(kDocuments / 2));
  for (auto _ : state) {
    CJuxValue value = document.GetAttributeValue(tx, title);
    benchmark::DoNotOptimize(value);
  }
}

void BM_ReadCommitted(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  ReadTitles(state, CJuxTransaction());
}
BENCHMARK(BM_ReadCommitted);

void BM_ReadThroughTransaction(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  const CJuxObject title = Store::Get().MakeObject(kTitle);
  // Changes 100 documents, 0, 10 and so on to 990, before the timed loop starts.
  for (int i = 0; i < kDocuments; i += 10) {
    DropResult("setting the title", Store::Get()
                                        .MakeObject(DocumentId(i))
                                        .SetAttribute(tx, title, CJuxString::FromCStr("Changed")));
  }
  ReadTitles(state, tx);
}
BENCHMARK(BM_ReadThroughTransaction);

SessionView Reader() { return SessionView{kUser, 0, false}; }

void BM_ReadWithAccessCheck(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  // Set after Prepared, so the model is built without this provider, and cleared after the reads,
  // since it is not tied to `state` and would otherwise stay in force for later reads.
  SetSessionProvider(&Reader);
  ReadTitles(state, CJuxTransaction());
  SetSessionProvider(nullptr);
}
BENCHMARK(BM_ReadWithAccessCheck);

}  // namespace
