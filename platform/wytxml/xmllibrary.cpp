/*
 * Starts libxml2 and libxslt on first use and hands out one shared set of preferences that forbids
 * file and network access. ClosedSecurityPrefs runs the set-up itself, so its callers need no
 * earlier call of EnsureXmlLibrary.
 */
#include "wytxml/xmllibrary.h"

#include "wytxml/errorscope.h"

#include <libxml/parser.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <mutex>

namespace WytOssXml::Detail {
namespace {

xsltSecurityPrefsPtr g_prefs = nullptr;

xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

xsltSecurityPrefsPtr NewClosedPrefs() {
  xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
  if (prefs == nullptr) return nullptr;
  for (xsltSecurityOption option :
       {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
        XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
    xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
  }
  return prefs;
}

}  // namespace

void EnsureXmlLibrary() {
  static std::once_flag once;
  // Threads that arrive during the set-up wait here until it has ended, so g_prefs is read only
  // after it was written.
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(&RefuseExternal);
    xsltInit();
    xsltSetGenericErrorFunc(nullptr, &ErrorScope::OnMessage);
    g_prefs = NewClosedPrefs();
    // Also governs xsl:import and xsl:include while a stylesheet compiles.
    xsltSetDefaultSecurityPrefs(g_prefs);
  });
}

xsltSecurityPrefsPtr ClosedSecurityPrefs() {
  EnsureXmlLibrary();
  return g_prefs;
}

}  // namespace WytOssXml::Detail
