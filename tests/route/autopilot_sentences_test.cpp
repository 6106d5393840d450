// RMB, APB and XTE as pynmea2 reads them: every field against the positions around
// a leg, the order at a waypoint change, and the mode indicator of NMEA 2.3.
#include "route/autopilot_sentences.h"

#include <gtest/gtest.h>

#include "nmea_reading.h"
#include "scripted_run.h"

namespace {

using route_test::lines_of;
using route_test::pynmea2_command;
using route_test::run_command;
using test_support::Workspace;

// One minute of arc in degrees. A minute of latitude is about a nautical mile, so 10 * MIN north
// makes a leg of 10 miles, while a minute of longitude at 35 degrees north is only about 0.82 of a
// mile.
constexpr float MIN = 1.0f / 60;

// Leg 1 runs due north from A to B, 10 miles; leg 2 runs due east from B to C, 12 minutes of
// longitude or about 9.8 miles. With the variation of -6.0 the tests pass, their courses read
// 006.0 and 096.0 magnetic, the true course plus 6.
Route two_legs() {
    return Route{"", {{"A", 35.0f, 139.0f}, {"B", 35.0f + 10 * MIN, 139.0f}, {"C", 35.0f + 10 * MIN, 139.2f}}};
}

// Returns one string per sentence, its fields joined by '|'. A failing reader is recorded with
// EXPECT, so the caller still gets whatever lines there are and has to check their number before
// indexing.
std::vector<std::string> read_back(const std::string& sentences) {
    Workspace ws;
    ws.write("out.nmea", sentences);
    route_test::Command c = run_command(pynmea2_command((ws.dir() / "out.nmea").string()));
    EXPECT_EQ(c.status, 0) << c.out;
    return lines_of(c.out);
}

TEST(AutopilotSentences, FieldsForPositionsAroundALeg) {
    struct Case {
        const char* what;
        float lat, lon;
        std::vector<std::string> expected;
    } cases[] = {
        {"on the line, halfway", 35.0f + 5 * MIN, 139.0f,
         {"ECRMB|A|0.00|R|A|B|3510.00|N|13900.00|E|005.0|000.0|006.0|V|A",
          "ECAPB|A|A|0.00|R|N|V|V|006.0|M|B|006.0|M|006.0|M|A", "ECXTE|A|A|0.00|R|N|A"}},
        {"a mile east: right of the line", 35.0f + 5 * MIN, 139.0f + MIN,
         {"ECRMB|A|0.82|L|A|B|3510.00|N|13900.00|E|005.1|350.7|005.9|V|A",
          "ECAPB|A|A|0.82|L|N|V|V|006.0|M|B|356.7|M|356.7|M|A", "ECXTE|A|A|0.82|L|N|A"}},
        {"a mile west: left of the line", 35.0f + 5 * MIN, 139.0f - MIN,
         {"ECRMB|A|0.82|R|A|B|3510.00|N|13900.00|E|005.1|009.3|005.9|V|A",
          "ECAPB|A|A|0.82|R|N|V|V|006.0|M|B|015.3|M|015.3|M|A", "ECXTE|A|A|0.82|R|N|A"}},
        {"inside the arrival circle", 35.0f + 9.95f * MIN, 139.0f,
         {"ECRMB|A|0.00|R|A|B|3510.00|N|13900.00|E|000.1|000.0|006.0|A|A",
          "ECAPB|A|A|0.00|R|N|A|V|006.0|M|B|006.0|M|006.0|M|A", "ECXTE|A|A|0.00|R|N|A"}},
        {"past the end, well east", 35.0f + 10.5f * MIN, 139.05f,
         {"ECRMB|A|2.45|L|A|B|3510.00|N|13900.00|E|002.5|258.5|-01.2|V|A",
          "ECAPB|A|A|2.45|L|N|V|A|006.0|M|B|264.5|M|264.5|M|A", "ECXTE|A|A|2.45|L|N|A"}},
    };
    Route r = two_legs();
    for (const Case& c : cases) {
        // The fix holds a course of 0 and 6 knots in every case, so the closing speed is 6 times
        // the cosine of the bearing: 350.7 gives 5.9, and 258.5 gives -1.2 as B falls behind. In
        // that last case B is 2.5 miles off, so the circle flags stay V, but its perpendicular is
        // passed and the second arrival flag of APB turns A.
        LegSteering s = steer_leg(r, 1, VesselFix{c.lat, c.lon, 0.0f, 6.0f}, -6.0f, DEFAULT_ARRIVAL_RADIUS_NM);
        std::string text = rmb_sentence(r, s, 'A') + apb_sentence(r, s, 'A') + xte_sentence(s, 'A');
        EXPECT_EQ(read_back(text), c.expected) << c.what;
    }
}

TEST(AutopilotSentences, AtAWaypointTheArrivalComesFirstAndTheNewLegRightAfter) {
    Route r = two_legs();
    // Carries the current leg from one follow_route call to the next, so the three calls of this
    // test depend on their order: arrival at B, arrival at C, then nothing.
    RouteProgress progress;
    VesselFix near_b{35.0f + 10.03f * MIN, 139.0f + 0.061f * MIN, 45.0f, 5.0f};
    // The fix is 0.03 miles north and 0.05 miles west of B, inside the circle and past the
    // perpendicular. One step therefore yields both the old leg's arrival and the steering for the
    // new leg.
    FollowingStep change = follow_route(r, progress, near_b, -6.0f, DEFAULT_ARRIVAL_RADIUS_NM);
    std::vector<std::string> got = read_back(route_sentences(r, change, 'D'));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "ECRMB|A|0.05|L|A|B|3510.00|N|13900.00|E|000.1|239.1|-04.8|A|D", // heading away from B
                       "ECAPB|A|A|0.05|L|N|A|A|006.0|M|B|245.1|M|245.1|M|D",
                       "ECXTE|A|A|0.05|L|N|D",
                       "ECRMB|A|0.03|R|B|C|3510.00|N|13912.00|E|009.8|090.2|003.5|V|D",
                       "ECAPB|A|A|0.03|R|N|V|V|096.0|M|C|096.2|M|096.2|M|D",
                       "ECXTE|A|A|0.03|R|N|D",
                   }));
    // At the last waypoint only its arrival is told, and then nothing.
    VesselFix past_c{35.0f + 10 * MIN, 139.21f, 90.0f, 5.0f};
    // About half a mile east of C: outside the circle, yet past the perpendicular, which is enough
    // to count as arrival.
    FollowingStep end = follow_route(r, progress, past_c, -6.0f, DEFAULT_ARRIVAL_RADIUS_NM);
    got = read_back(route_sentences(r, end, 'D'));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].substr(0, 22), "ECRMB|A|0.00|R|B|C|351");
    EXPECT_EQ(got[1].substr(0, 23), "ECAPB|A|A|0.00|R|N|V|A|");
    EXPECT_EQ(route_sentences(r, follow_route(r, progress, past_c, -6.0f, 0.1f), 'D'), "");
}

TEST(AutopilotSentences, WithoutAFixOnlyTheRouteIsToldAndNothingIsValid) {
    Route r = two_legs();
    // Leg 2 is named by its destination, C. Its course of 096.0 needs no position and is still
    // sent, while cross-track error, range and bearings are left empty.
    EXPECT_EQ(read_back(no_fix_sentences(r, leg_courses(r, 2, -6.0f))),
              (std::vector<std::string>{"ECRMB|V|||B|C|3510.00|N|13912.00|E||||V|N",
                                        "ECAPB|V|V|||N|V|V|096.0|M|C||M||M|N", "ECXTE|V|V|||N|N"}));
}

TEST(AutopilotSentences, ModeStatusAndWaypointNames) {
    struct Mode {
        char receiver, sent;
    } modes[] = {{'A', 'A'}, {'D', 'D'}, {'R', 'D'}, {'F', 'D'}, {'P', 'D'},
                 {'E', 'E'}, {'M', 'M'}, {'S', 'S'}, {'N', 'N'}, {'\0', 'N'}};
    // R, F and P are all sent as D, and a receiver that has given no mode ('\0') is sent as N.
    for (Mode m : modes) EXPECT_EQ(nmea23_mode(m.receiver), m.sent) << m.receiver;

    // Names with field separators and Japanese lose what cannot travel; the widest
    // numbers still keep the sentence within 82 bytes (the reader checks).
    Route r{"", {{"Tokyo,Bay*$1", 35.0f, 139.0f}, {"\xE9\xA4\xA8\xE5\xB1\xB1", -65.5f, 200.0f}}};
    // The comma, '*' and '$' are dropped first, which leaves "TokyoBay1", and that is cut to seven
    // characters.
    EXPECT_EQ(waypoint_id(r, 0), "TokyoBa");
    // Nothing of this name survives, so the waypoint's number in the route, counted from 1, takes
    // its place.
    EXPECT_EQ(waypoint_id(r, 1), "002");
    // Heading 180 at 300 knots with the destination bearing 128.4 would close at about 186 knots,
    // which the sentence holds at 099.9.
    LegSteering far = steer_leg(r, 1, VesselFix{89.0f, 1.0f, 180.0f, 300.0f}, 0.0f, 0.1f);
    std::string simulated = rmb_sentence(r, far, 'S') + apb_sentence(r, far, 'S') + xte_sentence(far, 'S');
    std::vector<std::string> got = read_back(simulated);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].substr(0, 8), "ECRMB|V|"); // a simulated fix is not for steering
    // The program's longitude of 200 goes out as 360 - 200 = 160 degrees west.
    EXPECT_NE(got[0].find("|TokyoBa|002|6530.00|S|16000.00|W|"), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("|9999.9|128.4|099.9|V|S"), std::string::npos) << got[0];
    EXPECT_EQ(got[1].substr(0, 10), "ECAPB|V|A|");
    EXPECT_EQ(got[2], "ECXTE|V|A|99.99|" + std::string(1, far.steer) + "|N|S");
}

} // namespace
