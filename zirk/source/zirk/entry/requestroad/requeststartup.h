// The road's start-up after the gate: the request transaction's start-up
// changes are committed, the transaction backups of "xt" (to throw away) and
// "tc" (to keep) are handled, and the theme ("cs") is set.
//
// Every backup that comes back from the page is a tagged part (its own name:
// "xt", "tc"); its tag is verified before anything in it is read, and a
// refusal is a failed restore.
#pragma once

struct RequestRoad;

void StartUp(RequestRoad& road);
