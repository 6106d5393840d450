#pragma once
// A route as a GPX 1.1 document with one <rte>, its points in order.
#include <string>

#include "route/route.h"

std::string gpx_from_route(const Route& route);
