/*
 * Passes each call on to the members in the order they were added, through pointers that own
 * nothing, so a member must outlive its use here.
 */
#include "track/recording_companions.h"

void RecordingCompanions::begin() {
    for (RecordingCompanion* c : members_) c->begin();
}

void RecordingCompanions::end() {
    for (RecordingCompanion* c : members_) c->end();
}

void RecordingCompanions::take_fix(float lat, float lon, const RmcFields& fields) {
    for (RecordingCompanion* c : members_) c->take_fix(lat, lon, fields);
}

void RecordingCompanions::take_renewal(float lat, float lon) {
    for (RecordingCompanion* c : members_) c->take_renewal(lat, lon);
}

void RecordingCompanions::chart_redrawn() {
    for (RecordingCompanion* c : members_) c->chart_redrawn();
}

void RecordingCompanions::take_line(std::string_view line) {
    for (RecordingCompanion* c : members_) c->take_line(line);
}

bool RecordingCompanions::take_key(int key) {
    // Stops at the first taker: the members after it do not hear of the key.
    for (RecordingCompanion* c : members_)
        if (c->take_key(key)) return true;
    return false;
}

bool RecordingCompanions::poll() {
    bool busy = false;
    // c->poll() stands left of the || so that it runs even once busy is true.
    for (RecordingCompanion* c : members_) busy = c->poll() || busy;
    return busy;
}
