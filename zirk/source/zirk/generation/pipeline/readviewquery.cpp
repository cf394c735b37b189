#include "generation/pipeline/readviewquery.h"

HRESULT ReadViewQuery(AppView&, ViewProcessContext&, QueryTextTerms&, ViewQueryScope&) {
  return S_OK;
}
