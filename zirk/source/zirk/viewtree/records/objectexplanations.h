// The explanations of one object: the entries of its explanation
// aggregates and the help links that configuration objects hold for it.
//
// The configuration chain is the help configuration the default web
// configuration names (key JUX.1.1001.1.91428), then each one's successor
// (JUX.1.1.1.7685). Each configuration lists links (JUX.1.1.1.7688); the
// default web configuration adds a default list (key JUX.1.1001.1.156283).
// A link belongs to its target object (JUX.1.1.1.7686) or, without one, to
// no object.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "viewtree/explanations/explanationset.h"

#include <string_view>

struct ViewProcessContext;

// The configuration chain; it ends at an unset object or at one already in
// it. `result` is the configuration read's failure (the chain is empty
// then), else S_OK.
JuxLib::CJuxValueArray ReadExplanationChain(const JuxLib::CJuxTransaction& transaction,
                                            HRESULT& result);

// Appends to `set` the explanations of `object` (else of `fallback` when
// the object's gave none) and the links the configuration objects of
// `chain` hold for it (else for `fallback`), and with `with_unbound` those
// that belong to no object. The explanations are read for `entry_object`;
// links whose user-agent pattern does not fit the request's user agent are
// left out. The first failure, else the last result.
[[nodiscard]] HRESULT CollectObjectExplanations(ExplanationSet& set, ViewProcessContext& context,
                                                const JuxLib::CJuxValue& chain,
                                                const JuxLib::CJuxValue& object,
                                                const JuxLib::CJuxValue& entry_object,
                                                const JuxLib::CJuxValue& fallback,
                                                bool with_unbound);

// Appends the links of `chain`, then of the default list, that belong to
// `object` (to no object when it is unset). A link without an owner or
// without address and second text is left out. Always S_OK.
[[nodiscard]] HRESULT CollectConfiguredLinks(ExplanationSet& set,
                                             const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxValue& chain,
                                             std::string_view user_agent,
                                             const JuxLib::CJuxValue& object);

// Fills `entry` from `link` as a link (kind 4): its address ("http://" in
// front unless it begins "http"), second text and title (the owner's name
// when empty). The owner is `configuration`, else the link's JUX.1.1.1.10357;
// without an owner, or without address and second text, the entry keeps no
// kind. Always S_OK.
[[nodiscard]] HRESULT ReadExplanationLink(ExplanationEntry& entry,
                                          const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxObject& configuration,
                                          const JuxLib::CJuxAggregate& link);
