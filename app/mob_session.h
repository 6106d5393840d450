#pragma once
// The MOB over the session: the parts it uses, and the main menu's wait for a
// key, which keeps the MOB's readout and takes M (and the answer to its
// question) unless --classic.
#include "app/nav_session.h"
#include "live/mob_mark.h"

live::MobParts mob_parts(NavSession& session);

// The next key as wait_key gives it (an extended key as its scan code); the
// MOB's layer leaves the screen with it, for whatever the key opens.
int wait_main_menu_key(NavSession& session);
