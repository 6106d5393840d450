#pragma once
// A message as one line of gpsd's JSON ("class":"AIS", scaled units as gpsd's
// decoder prints them: degrees, knots, degrees true), for comparing orika's
// reading with gpsd's tools. Only the fields orika reads are written.
#include <string>

#include "ais/ais_message.h"

std::string ais_message_json(const AisMessage& message);
