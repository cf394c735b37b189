/*
 * Turns the text of a browser call into typed values and puts the client's saved transaction state
 * back. DecodeClientRequest runs first and fills the dictionary that the readers draw on.
 * RestoreClientState then chooses between the two forms of saved state and tells the caller which
 * one it took, which decides where the work goes on. The engine's actions are called on the
 * current user, so callers boot the runtime beforehand.
 */
#include "xmlhttp/clientrequest.h"

#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/transactionvariables.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// A missing key and a value of the wrong kind look the same to the caller: "many" read as an
// INTEGER comes back blank, as an absent key does.
CJuxValue ReadTyped(const CJuxValue& dictionary, const char* key, JuxLib::CJuxType type) {
  CJuxValue converted;
  if (FAILED(JuxLib::ConvertValue(
          type, JuxLib::CJuxDictionary::FromValue(dictionary).GetEntryValue(key), converted))) {
    return CJuxValue();
  }
  return converted;
}

// A value that carries the status OLE_E_BLANK, unlike a plain CJuxValue().
CJuxValue Blank() {
  CJuxValue blank;
  SetStatusValue(blank, OLE_E_BLANK);
  return blank;
}

// The verified text of the tagged variables; empty when the engine refuses
// them.
std::string OpenTransactionVariables(const JuxLib::CJuxTransaction& transaction,
                                     const CJuxValue& tagged) {
  CJuxValue opened;
  if (ObjectCallAction_OpenTransactionVariables(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                                tagged, opened)
          .Failed()) {
    return {};
  }
  return JuxLib::CJuxString::GetChars(opened);
}

}  // namespace

CJuxValue ClientRequest::ReadString(const char* key) const {
  return ReadTyped(dictionary, key, JuxLib::CJuxType::STRING);
}

CJuxValue ClientRequest::ReadInteger(const char* key) const {
  return ReadTyped(dictionary, key, JuxLib::CJuxType::INTEGER);
}

CJuxValue ClientRequest::ReadDictionary(const char* key) const {
  return ReadTyped(dictionary, key, JuxLib::CJuxType::DICTIONARY);
}

CJuxValue ClientRequest::Read(const char* key) const {
  if (!dictionary.IsDictionary()) return CJuxValue();
  // GetEntry instead of the GetEntryValue used above, so an entry that is a list comes back whole.
  return JuxLib::CJuxDictionary::FromValue(dictionary).GetEntry(key);
}

ClientRequest DecodeClientRequest(const JuxLib::CJuxTransaction& transaction,
                                  const CJuxValue& text) {
  const CJuxValue argument = EnvShared::IsPresent(text) ? text : Blank();
  CJuxValue decoded;
  CJuxValue dropped;
  ClientRequest request;
  if (ObjectCallAction_DecodeClientText(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                        argument, decoded, Blank(), dropped)
          .Failed()) {
    return request;
  }
  // Valid JSON need not be a dictionary: for [1, 2] the request stays blank.
  if (decoded.IsDictionary()) request.dictionary = decoded;
  return request;
}

ClientRestore RestoreClientState(const ClientRequest& request,
                                 const JuxLib::CJuxTransaction& backup_target,
                                 const JuxLib::CJuxTransaction& variables_target) {
  const CJuxValue tx = request.ReadString("tx");
  if (EnvShared::IsPresent(tx)) {
    // The mere presence of "tx" sets from_backup, even when the engine refuses the backup; the
    // caller then still works in the backup's transaction.
    return {true, ObjectCallAction_RestoreStateTransaction(
                      JuxLib::CJuxRuntime::GetCurrentUser(), backup_target,
                      JuxLib::CJuxValueArray::FromString(tx), Blank())};
  }
  const CJuxValue txvars = request.ReadString("txvars");
  if (!EnvShared::IsPresent(txvars)) return {};
  const std::string opened = OpenTransactionVariables(variables_target, txvars);
  // An empty text counts as a refusal, and from_backup stays false, so the caller keeps its other
  // transaction.
  if (opened.empty()) return {false, E_ACCESSDENIED};
  // What is restored is the text the engine opened, not the tagged one from the request.
  RestoreTransactionVariables(variables_target, opened.c_str());
  return {};
}
