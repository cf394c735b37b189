// The request of the browser's asynchronous menu calls: one JSON text that
// the kernel decodes (JUX.1.1001.1.145736) into the request dictionary,
// whose keys are read with typed assignments, and the client's transaction
// state it carries back: a transaction backup ("tx") or else saved
// transaction variables ("txvars").
//
//   ClientRequest request = DecodeClientRequest(own, text);
//   ClientRestore restored = RestoreClientState(request, own, own);
//   CJuxValue args = request.ReadString("menuargs");
//
// Only state the engine tagged comes back in: "tx" goes to the engine's
// verifying restore (JUX.1.1001.1.439185), "txvars" is opened by the
// engine (JUX.1.1001.1.439186) before its dictionary is restored. A text
// that is untagged, changed, another user's or expired restores nothing.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

struct ClientRequest {
  // Blank when the text does not decode: every key then reads blank.
  JuxLib::CJuxValue dictionary;

  // The key's value converted to the type; blank when absent, empty or not
  // converting.
  JuxLib::CJuxValue ReadString(const char* key) const;
  JuxLib::CJuxValue ReadInteger(const char* key) const;
  JuxLib::CJuxValue ReadDictionary(const char* key) const;
  // The key's value as it is (an object, a text, a list of them).
  JuxLib::CJuxValue Read(const char* key) const;
};

// Decodes `text` in `transaction` on the current user; a text that is empty
// goes in as the blank value. A failure to decode leaves the dictionary
// blank and is not reported.
ClientRequest DecodeClientRequest(const JuxLib::CJuxTransaction& transaction,
                                  const JuxLib::CJuxValue& text);

struct ClientRestore {
  // "tx" was present: the backup was asked for, into the backup's
  // transaction, and "txvars" was not looked at.
  bool from_backup = false;
  // The restore's result (S_OK when nothing was to restore).
  HRESULT status = S_OK;
};

// Restores "tx" into `backup_target`, else "txvars" into
// `variables_target`.
ClientRestore RestoreClientState(const ClientRequest& request,
                                 const JuxLib::CJuxTransaction& backup_target,
                                 const JuxLib::CJuxTransaction& variables_target);
