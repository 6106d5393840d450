#pragma once
// What rides along with a recording beside the described screen (own ship, AIS,
// alarms, anchor watch): it hears the receiver's lines and keys through the
// reader, and each fix and renewal from the recording loop, and is told when the
// chart under it is drawn anew. Absent with --classic.
#include "gps/nmea_reader.h"

class RecordingCompanion : public ReaderCompanion {
public:
    // The loop starts (the port is open) and ends (Escape): at the end nothing of
    // the companion stays on the screen.
    virtual void begin() = 0;
    virtual void end() = 0;
    // A valid fix of the receiver that the fix filter took (degrees, longitude 0
    // to 360), with its fields; a rejected jump is not given.
    virtual void take_fix(float lat, float lon, const RmcFields& fields) = 0;
    // A renewed position of the fix filter, once the loop has plotted it.
    virtual void take_renewal(float lat, float lon) = 0;
    // The chart was drawn anew (at another centre or scale, or the same): what the
    // companion keeps over it goes on the new chart.
    virtual void chart_redrawn() = 0;
};
