#include "generation/pipeline/readviewquery.h"

HRESULT ReadViewQuery(AppView&, ViewProcessContext&, ObjectContext&, ViewQueryScope&) {
  return S_OK;
}
