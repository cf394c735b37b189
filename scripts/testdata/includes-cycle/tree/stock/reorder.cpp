// Allowed by the table, but back to the area that includes this one.
#include "orders/order.h"
#include "stock/level.h"
