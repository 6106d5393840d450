/*
 * Holds the built-in regions and loads a chosen one into the chart view. Centres stay packed and
 * ranges stay in minutes here, because select_region hands them to the first half of the set-up,
 * which converts them.
 */
#include "chartview/region_table.h"

// Menu lines in UTF-8 here; the region menu prints them through sjis(). The
// blanks are ASCII spaces and ideographic spaces (U+3000) exactly as shown.
const ChartRegion REGION_TABLE[REGION_COUNT] = {
    {"    　　1)  関   東   海  域\n", "KANTOH.CT3", "KANTOH.LT3", 139.1f, 34.45f, 60},
    {"    　　2)  東     京     湾\n\n", "TOKYOWAN.CT3", "TOKYOWAN.LT3", 139.5f, 35.24f, 18},
    {"    　　3)  船            橋\n", "TOKYO_N.CT3", "TOKYO_N.LT3", 139.532f, 35.334f, 8},
    {"   　　 4)  横            浜\n", "TOKYO_M.CT3", "TOKYO_M.LT3", 139.45f, 35.2f, 8},
    {"    　　5)  東   京   湾  口\n\n", "TOKYO_S.CT3", "TOKYO_S.LT3", 139.45f, 35.05f, 8},
    {"    　　6)  北   日   本\n", "NJAPAN.CT3", "NJAPAN.LT3", 142.0f, 43.0f, 180},
    {"    　　7)  東   日   本\n", "EJAPAN.CT3", "EJAPAN.LT3", 140.5f, 38.3f, 180},
    {"    　　8)  西   日   本\n\n", "WJAPAN.CT3", "WJAPAN.LT3", 132.35f, 33.0f, 180},
};

// Repeats the light_file names of REGION_TABLE in the same order, so a change to one list needs
// the same change in the other.
const LightFileNames REGION_LIGHT_FILES = {
    "KANTOH.LT3", "TOKYOWAN.LT3", "TOKYO_N.LT3", "TOKYO_M.LT3",
    "TOKYO_S.LT3", "NJAPAN.LT3", "EJAPAN.LT3", "WJAPAN.LT3",
};

void select_region(chartview::ChartView& view, int region) {
    const ChartRegion& r = REGION_TABLE[region - 1];
    view.lon_center = r.lon_center;
    view.lat_center = r.lat_center;
    view.range = r.range;
    view.region = int16_t(region);
    // Comes after the stores, as it converts them in place: region 1's latitude 34.45 becomes
    // 34.75 and its range 60 becomes 1.
    setup_chart_view_first_half(view);
}
