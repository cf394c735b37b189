#include "forms/explorenode.h"

HRESULT ExploreNode(const ViewUseCase&, const JuxLib::CJuxObject&, const ExploreNodeRequest&,
                    JuxLib::CJuxValueArray& entries, JuxLib::CJuxValue& tree_object) {
  entries.Clear();
  tree_object = JuxLib::CJuxValue();
  return S_OK;
}
