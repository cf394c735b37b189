#include "orders/order.h"

#include "stock/level.h"
