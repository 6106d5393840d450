#pragma once
// What an autopilot is told while a route is followed: RMB, APB and XTE as NMEA
// 0183 version 2.3 gives them (with the mode indicator as the last field), from
// talker EC, each with its checksum and CR LF. Bearings in APB are magnetic, as
// the planner shows courses; RMB carries true bearings, as its format demands.
#include <string>

#include "route/route_following.h"

// The mode indicator of version 2.3 for a receiver's mode letter: A autonomous,
// D differential (RTK and precise fixes are differential too), E estimated, M
// manual, S simulated, N not valid (anything else). Only A and D make the
// sentences' status valid, so an autopilot never steers by a simulated fix.
char nmea23_mode(char receiver_mode);

// A waypoint's name as an NMEA waypoint field: the letters, digits, '-', '_' and
// '.' of its name, at most 7 of them, or its number (001 for the first point)
// when nothing of the name is left.
std::string waypoint_id(const Route& route, size_t index);

std::string rmb_sentence(const Route& route, const LegSteering& s, char mode);
std::string apb_sentence(const Route& route, const LegSteering& s, char mode);
std::string xte_sentence(const LegSteering& s, char mode);

// RMB, APB and XTE of the active leg with no valid fix at hand: status V (APB's
// and XTE's second status too) and mode N. What the route alone gives (the
// waypoints, the leg's course) is filled; what needs a position is left empty,
// so that nothing old can be steered by. leg is leg_courses' of the active leg.
std::string no_fix_sentences(const Route& route, const LegSteering& leg);

// RMB, APB and XTE of one renewal. At an arrival the arrived leg's sentences
// (arrival flags set) come first, then the new leg's from the same fix; after the
// last waypoint's arrival nothing follows. An ended route says nothing.
std::string route_sentences(const Route& route, const FollowingStep& step, char mode);
