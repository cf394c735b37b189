// A foundation function's result dropped by a bare call, which the tree's
// flags refuse; with OVT_DROP_BY_NAME the same result is dropped by name
// and the file compiles, so that the refusal is the bare call's.
#include "h/droppedresult.h"

#include "h/engineerror.h"

void ReportAndDrop() {
#ifdef OVT_DROP_BY_NAME
  DropResult("reporting the fixture's error", ReportEngineErrorText("fixture"));
#else
  ReportEngineErrorText("fixture");
#endif
}
