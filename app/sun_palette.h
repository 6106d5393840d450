#pragma once
// --palette auto: the palette the sun calls for where the ship is.
#include "app/nav_session.h"
#include "platform/screen_palette.h"

// Dusk below +6 degrees of sun altitude, night below -6. Back to the brighter
// palette only once the sun is a degree above its threshold, so that a sun
// lingering at a threshold does not switch the screen to and fro.
platform::ScreenPalette palette_for_sun(platform::ScreenPalette called_for_last, double sun_altitude_deg);

struct SunPlace {
    double lat, lon; // degrees, north and east positive
};

// The last fix; without one the chart's centre (the region's unless the chart
// was moved), and before a region is chosen the first region's centre.
SunPlace sun_place(const NavSession& session);

// What the display asks from time to time: the palette for the sun at the session's place now.
platform::PaletteChooser sun_palette_chooser(const NavSession& session);
