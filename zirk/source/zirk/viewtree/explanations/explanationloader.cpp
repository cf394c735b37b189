/*
 * Loads the explanations of a form item from its attribute definition: entries are collected
 * first, then a second call builds the aggregates over them.
 */
#include "viewtree/explanations/explanationloader.h"

#include "h/juxrefs.h"
#include "viewtree/explanations/explanationreader.h"
#include "viewtree/item/item.h"
#include "viewtree/records/explanations.h"
#include "viewtree/tree/appview.h"
#include "viewtree/viewsetup.h"

HRESULT LoadItemExplanations(ViewSetup& setup, Item& item, const AppView& view) {
  const JuxLib::CJuxObject& definition = item.definition;
  // An attribute definition whose class holds no explanations has none.
  if (!definition.HasAttribute(setup.transaction, *JuxRef_branchhints()).ToBoolean()) return S_OK;
  const JuxLib::CJuxValue entries =
      definition.GetAttribute(setup.transaction, *JuxRef_branchhints());
  // An empty list returns before the item's explanation set is touched.
  if (entries.GetValueCount() == 0) return S_OK;
  const HRESULT collected = CollectExplanations(item.explanations, setup.transaction,
                                                view.explanation_roots, entries, definition, true);
  // Entries added before the failure stay in the set, but the step that builds aggregates is not
  // reached.
  if (FAILED(collected)) return collected;
  return BuildExplanationAggregates(item.explanations, setup.transaction, view.view_definition,
                                    JuxLib::CJuxValue(), item.attribute_path.definitions);
}
