// Content-Security-Policy texts, assembled from content-security entries
// (aggregates JUX.1.1001.1.156383): each names a directive (enumeration
// JUX.1.1001.1.156382), its space-separated sources, whether it belongs to
// the report-only policy, the content-security type it applies to (none:
// every type) and whether it is inactive.
//
// Entries of one directive merge: their sources are collected once each,
// compared as whole tokens, in the order of the entries; only the directive
// value 140 keeps its first entry. Unless the type is 20, every "-src"
// directive gets 'self' (when it names neither 'none' nor 'self'), and
// "script-src" and "style-src" get the 'unsafe-inline' ('unsafe-eval' for
// scripts) that the browser-side script needs.
#pragma once

#include "com/hresult.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Directive and type values with rules of their own.
inline constexpr std::int64_t kUnmergedCspDirective = 140;
inline constexpr std::int64_t kCspTypeAny = 10;  // when the caller names none
inline constexpr std::int64_t kCspTypeWithoutDefaults = 20;

// The directives of one policy, in the order they first appear.
class CspPolicy {
 public:
  // Collects `sources` for `directive` (value `directive_value`).
  void Add(std::string_view directive, std::int64_t directive_value, std::string_view sources);
  bool IsEmpty() const { return directives_.empty(); }
  // "name sources; name sources", with the engine's default sources when
  // `with_defaults`.
  std::string ToHeader(bool with_defaults) const;

 private:
  using Directive = std::pair<std::string, std::vector<std::string>>;
  static std::string DirectiveText(const Directive& directive, bool with_defaults);

  std::vector<Directive> directives_;
};

// Whether a sources text keeps the header's syntax: no "," or ";" and only
// tabs and printable ASCII characters.
bool IsValidCspSources(std::string_view sources);

// Use case (the kernel's action JUX.1.1001.1.156528 on the configuration):
//   1 in/out  list of JUX.1.1001.1.156383: the entries; empty asks for the
//             configured ones (JUX.1.1001.1.156324 on, JUX.1.1001.1.156326)
//   2 in      boolean: build the report-only policy
//   3 in      directive enumeration: only this directive; unset: all
//   4 out     string list: the header text; unset when it is empty
//   5 in      content-security type; unset: kCspTypeAny
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetCSPHeader(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);

// Use case guarding the attribute of content-security entries: 1 the object
// whose attribute is set, 2 the new list. Answers the kernel error
// JUX.1.1.1.1058 with the object's name at the first entry whose sources
// fail IsValidCspSources.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKAttrCSPDirectivesSet(JuxLib::CJuxObject* object,
                                                         JuxLib::CJuxTransaction* transaction,
                                                         JuxLib::CJuxMethod* method);
