// Who a request acts for. The host never takes a user that the request
// merely names: with "basic" the request must show the user's password
// (HTTP Basic, checked against the user's credential in the model), with
// "loopback-user" it must come from this machine and acts as the one
// configured user.
//
// Users are named by their reference name ("anna"), which must belong to
// exactly one active user. An unknown user, a user without a credential and
// a wrong password are refused alike and take about as long to refuse.
#pragma once

#include "host/options.h"
#include "host/wsinout.h"
#include "juxlib/address.h"

#include <string>

struct Authentication {
  enum class Outcome {
    kUser,       // `user` is signed in
    kChallenge,  // no valid credentials: answer 401 with a Basic challenge
    kForbidden,  // not served: answer 403
  };
  Outcome outcome = Outcome::kChallenge;
  JuxLib::ObjectId user = 0;
};

class Authenticator {
 public:
  Authenticator(HostAuth mode, std::string user_name)
      : mode_(mode), user_name_(std::move(user_name)) {}

  // Finds the configured user of "loopback-user" in the loaded model; false
  // with *error when there is none.
  bool Prepare(std::string* error);

  Authentication Authenticate(IWSInOut& request) const;

 private:
  Authentication Basic(IWSInOut& request) const;
  Authentication Loopback(IWSInOut& request) const;

  const HostAuth mode_;
  const std::string user_name_;
  JuxLib::ObjectId loopback_user_ = 0;
};

// The active user whose reference name is `name`; 0 when there is none or
// more than one.
JuxLib::ObjectId FindUserByName(const std::string& name);
