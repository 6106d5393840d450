#pragma once
// The live navigation's part of the session: what lives from one recording to
// the next (the targets heard, the anchor, the settings and the second receiver;
// the alarms are the session's alarm list's).
#include "ais/ais_decoder.h"
#include "ais/anchor_watch.h"
#include "ais/closest_approach.h"
#include "ais/target_table.h"
#include "live/ais_receiver.h"
#include "live/collision_watch.h"

namespace ais {

struct LiveSettings {
    CollisionLimits limits;                       // --cpa, --tcpa
    int64_t anchor_grace_ms = DEFAULT_ANCHOR_GRACE_MS; // --anchor-grace
};

struct LiveNavigation {
    LiveSettings settings;
    AisDecoder decoder;
    AisTargetTable targets;
    AnchorWatch anchor;
    bool target_list_shown = false;
    AisReceiver receiver; // --ais
};

} // namespace ais
