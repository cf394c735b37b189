// What the road sets for the page once the session stands: the "fx" number,
// the argument text (in the control and in the engine's transaction
// variable 1), the refresh-pending flag, language and locale, the "User"
// event, the all-roles variable and the log of the posted state parts.
#pragma once

struct RequestRoad;

void SetUpPage(RequestRoad& road);

// The "User" event (1109) with the ids of the current user, workstation,
// domain, role group, role position and organisational unit. Sent whatever
// the result, for a valid user.
void SendUserEvent(const RequestRoad& road);
