// Legs against a coast's lines: a hand-made coast of binary fractions, on which
// a touch or a run along a line is exact, and the bundled charts of Tokyo Bay
// and western Japan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartfiles/chart_file_size.h"
#include "chartfiles/coast_cache.h"
#include "chartfiles/coast_crossing.h"
#include "navmath/angles.h"
#include "platform/data_files.h"
#include "platform/reset_for_test.h"
#include "scripted_run.h"

namespace {

using chartfiles::legs_meeting_coast;

constexpr CoastRecord BREAK = {99, 0};

// A headland of two shores meeting at its point, 35 30' N 139 30' E; a short
// line along 36 N far to the east; a polyline of one point, which is no line.
// The breaks end each: no line joins their ends.
const std::vector<CoastRecord> HEADLAND = {
    {35.0f, 139.0f}, {35.5f, 139.5f}, {35.0f, 140.0f}, BREAK, {36.0f, 141.0f}, {36.0f, 141.5f}, BREAK,
    {36.5f, 139.0f}, BREAK,
};

struct LegCase {
    const char* what;
    Position from, to;
    bool meets;
};

const LegCase HEADLAND_LEGS[] = {
    {"across the headland", {35.25f, 139.0f}, {35.25f, 140.0f}, true},
    {"clear north of its point", {35.75f, 139.0f}, {35.75f, 140.0f}, false},
    {"touching its point on the way", {35.5f, 139.0f}, {35.5f, 140.0f}, true},
    {"across its point, from one side to the other", {35.75f, 139.5f}, {35.25f, 139.5f}, true},
    {"ending on its point", {35.75f, 139.5f}, {35.5f, 139.5f}, false},
    {"starting on a shore, out to sea", {35.25f, 139.25f}, {35.25f, 138.5f}, false},
    {"starting on a shore, across the headland", {35.25f, 139.25f}, {35.25f, 140.5f}, true},
    {"along a shore", {35.125f, 139.125f}, {35.375f, 139.375f}, true},
    {"on from a shore's end, in its line", {35.5f, 139.5f}, {35.75f, 139.75f}, false},
    {"over the gap a break leaves", {35.5f, 140.25f}, {35.5f, 140.75f}, false},
    {"in line with the short line, over part of it", {36.0f, 138.5f}, {36.0f, 141.25f}, true},
    {"in line with the short line, ending at its end", {36.0f, 140.5f}, {36.0f, 141.0f}, false},
    {"through the one-point polyline", {36.5f, 138.5f}, {36.5f, 139.5f}, false},
    {"of no length, on a shore", {35.25f, 139.25f}, {35.25f, 139.25f}, false},
};

TEST(CoastCrossing, EachLegAgainstTheHeadland) {
    for (const LegCase& c : HEADLAND_LEGS) {
        const Position points[] = {c.from, c.to};
        EXPECT_EQ(legs_meeting_coast(HEADLAND, points), c.meets ? std::vector<size_t>{0} : std::vector<size_t>{})
            << c.what;
        const Position back[] = {c.to, c.from};
        EXPECT_EQ(legs_meeting_coast(HEADLAND, back).size(), c.meets ? 1u : 0u) << c.what << ", sailed back";
    }
}

TEST(CoastCrossing, ARouteNamesItsLegsThatMeetTheCoastInOrder) {
    // Across the headland to the far shore, out from it, round the point clear,
    // back across the near shore, then away under the headland's foot.
    const Position route[] = {{35.25f, 138.75f}, {35.25f, 139.75f}, {35.75f, 139.75f},
                              {35.75f, 139.25f}, {35.0f, 139.25f},  {34.75f, 138.5f}};
    EXPECT_EQ(legs_meeting_coast(HEADLAND, route), (std::vector<size_t>{0, 3}));
    EXPECT_EQ(legs_meeting_coast(HEADLAND, std::span(route, 1)), std::vector<size_t>{}) << "no leg";
    EXPECT_EQ(legs_meeting_coast({}, route), std::vector<size_t>{}) << "no coast";
}

class BundledCoast : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset_for_test();
        platform::set_data_directory((test_support::source_root() / "data").string());
    }
    std::vector<size_t> meeting(const char* file, std::vector<Position> route) {
        const std::vector<CoastRecord>* coast = cache.records(std::string("COAST\\") + file, MAX_CHART_FILE_BYTES);
        EXPECT_NE(coast, nullptr) << file;
        return coast ? legs_meeting_coast(*coast, route) : std::vector<size_t>{};
    }
    chartfiles::CoastCache cache;
};

Position packed(float lat, float lon) { return {dmm_to_degrees(lat), dmm_to_degrees(lon)}; }

TEST_F(BundledCoast, TokyoBayLegsAcrossTheMiuraPeninsulaAndDownTheBay) {
    // From Sagami Bay off Hayama across the peninsula to off Yokosuka; then down
    // the bay from off Yokohama past the forts, well clear of both shores.
    EXPECT_EQ(meeting("TOKYOWAN.CT3", {packed(35.16f, 139.33f), packed(35.16f, 139.50f)}), std::vector<size_t>{0});
    EXPECT_EQ(meeting("TOKYOWAN.CT3",
                      {packed(35.267f, 139.426f), packed(35.182f, 139.452f), packed(35.124f, 139.459f)}),
              std::vector<size_t>{});
}

TEST_F(BundledCoast, WesternJapanLegsAcrossShikokuAndOnTheOpenSea) {
    // From the Pacific off Kochi over Shikoku to the Inland Sea; far off in the Pacific.
    EXPECT_EQ(meeting("WJAPAN.CT3", {packed(33.10f, 133.30f), packed(34.20f, 133.30f)}), std::vector<size_t>{0});
    EXPECT_EQ(meeting("WJAPAN.CT3", {packed(31.00f, 135.00f), packed(31.30f, 136.00f)}), std::vector<size_t>{});
}

} // namespace
