// GPX routes written and read: our own files read back the same, by us and by
// gpsbabel; files of other programs (extensions, namespaces, GPX 1.0) load; files
// that are no GPX route are refused with a reason.
#include "route/gpx_reader.h"
#include "route/gpx_route_writer.h"
#include "route/gpx_waypoint_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "nmea_reading.h"
#include "scripted_run.h"

namespace {

using test_support::Workspace;

// Directory of the schema used below. ROUTE_TEST_DATA has to be defined as a string by the build.
const std::string FIXTURES = ROUTE_TEST_DATA;

// A route over the 0/360 line and the date line's neighbour, with names that
// need escaping and one in Japanese.
Route sample_route() {
    // Longitudes are in the program's 0 to 360 form, so "Greenwich" lies just west of the meridian
    // and goes into a file as a negative number. The second point has no name on purpose of the
    // tests: an empty name must come back empty from our own reader.
    Route r;
    r.name = "Sagami <bay> & back";
    r.points = {{"Jogashima", 35.1335f, 139.6186f},
                {"", 34.9f, 139.35f},
                {"\xE5\x88\x9D\xE5\xB3\xB6", 35.0401f, 139.17052f}, // 初島
                {"Greenwich", 51.4769f, 359.9985f},
                {"Far east", -12.5f, 180.0f}};
    return r;
}

// The command's output; a failing command fails the test.
std::string run(const std::string& command) {
    route_test::Command c = route_test::run_command(command);
    EXPECT_EQ(c.status, 0) << command << "\n" << c.out;
    return c.out;
}

TEST(GpxRoute, WrittenAndReadBackItIsTheSameRoute) {
    Route r = sample_route();
    std::string gpx = gpx_from_route(r);
    EXPECT_NE(gpx.find("<name>Sagami &lt;bay&gt; &amp; back</name>"), std::string::npos);
    // The float nearest to 359.9985 is 359.99850464, and less 360 that is -0.00149536, not
    // -0.0015. Writing these digits lets the reader add 360 and land on the same float.
    EXPECT_NE(gpx.find("lon=\"-0.0014953613\""), std::string::npos) << gpx; // the shortest text of the float
    std::vector<Route> back;
    std::string error;
    ASSERT_TRUE(read_gpx_routes(gpx, back, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, r.name);
    ASSERT_EQ(back[0].points.size(), r.points.size());
    for (size_t i = 0; i < r.points.size(); ++i) {
        EXPECT_EQ(back[0].points[i].name, r.points[i].name) << i;
        // Exact equality is meant here; a tolerance would hide digits lost in writing.
        EXPECT_EQ(back[0].points[i].lat, r.points[i].lat) << i; // the very same floats
        EXPECT_EQ(back[0].points[i].lon, r.points[i].lon) << i;
    }
}

TEST(GpxRoute, TheSchemaAcceptsTheFile) {
    Workspace ws;
    ws.write("route.gpx", gpx_from_route(sample_route()));
    // With --noout xmllint prints no document, and its exit status tells whether the schema holds,
    // which run() turns into a test failure.
    run("xmllint --noout --schema '" + FIXTURES + "/gpx11_subset.xsd' '" + (ws.dir() / "route.gpx").string() + "'");
}

TEST(GpxRoute, GpsbabelReadsTheSamePointsAndConvertsItIntoFilesWeRead) {
    Workspace ws;
    Route r = sample_route();
    ws.write("route.gpx", gpx_from_route(r));
    std::string in = (ws.dir() / "route.gpx").string();
    // The -r option selects routes rather than waypoints, and "-F -" sends the table to standard
    // output, where run() picks it up.
    std::string csv = run("gpsbabel -r -i gpx -f '" + in + "' -o unicsv,fields=lat+lon+name -F -");
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line); // the header: No,Latitude,Longitude,Name
    for (const Waypoint& p : r.points) {
        ASSERT_TRUE(std::getline(lines, line)) << csv;
        double lat = 0, lon = 0;
        // The leading point number is skipped by %*d and does not count as a conversion, so a good
        // line gives 2.
        ASSERT_EQ(std::sscanf(line.c_str(), "%*d,%lf,%lf", &lat, &lon), 2) << line;
        EXPECT_NEAR(lat, p.lat, 5e-6) << line; // six decimals of a float
        // The table has longitudes from -180 to 180. Adding 360 to a negative one restores the
        // program's form, and also makes 180 and -180 the same for "Far east".
        EXPECT_NEAR(lon < 0 ? lon + 360 : lon, p.lon, 2e-5) << line;
    }
    // gpsbabel's own GPX, 1.0 (its default) and 1.1, read back to the same points.
    for (const char* format : {"gpx", "gpx,gpxver=1.1"}) {
        // Both formats write to the same file, so each turn has to read it back before the next
        // one replaces it.
        std::string out = (ws.dir() / "converted.gpx").string();
        run("gpsbabel -r -i gpx -f '" + in + "' -o " + format + " -F '" + out + "'");
        std::vector<Route> back;
        std::string error;
        ASSERT_TRUE(read_gpx_routes(ws.read("converted.gpx"), back, error)) << format << ": " << error;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].name, r.name) << format;
        ASSERT_EQ(back[0].points.size(), r.points.size()) << format;
        for (size_t i = 0; i < r.points.size(); ++i) {
            EXPECT_NEAR(back[0].points[i].lat, r.points[i].lat, 1e-5) << format << " " << i;
            // Floats just below 360 are about 3e-5 apart, so this allows roughly three steps.
            // Latitudes, at most 51.5 here, have finer steps and a tighter limit.
            EXPECT_NEAR(back[0].points[i].lon, r.points[i].lon, 1e-4) << format << " " << i;
            // Only names that were given are compared; what gpsbabel writes for the unnamed second
            // point is left open.
            if (!r.points[i].name.empty()) {
                EXPECT_EQ(back[0].points[i].name, r.points[i].name) << format << " " << i;
            }
        }
    }
}

// A marked point (a MOB) west of Greenwich, with a name that needs escaping, as
// gpsbabel reads it and as the schema takes it.
TEST(GpxWaypoint, GpsbabelReadsItsPositionNameAndTimeAndTheSchemaAcceptsIt) {
    Workspace ws;
    // The time is in milliseconds since 1970: 1780283021 seconds is 2026-06-01 03:03:41 UTC, as
    // the table below shows. The longitude 359.99 is held as 359.98999, hence -0.010010 there.
    ws.write("mob.gpx", gpx_from_waypoint({"MOB & <x>", 35.3333333f, 359.99f}, 1780283021000));
    std::string in = (ws.dir() / "mob.gpx").string();
    run("xmllint --noout --schema '" + FIXTURES + "/gpx11_subset.xsd' '" + in + "'");
    EXPECT_EQ(run("gpsbabel -i gpx -f '" + in + "' -o unicsv -F -"),
              "No,Latitude,Longitude,Name,Date,Time\r\n1,35.333332,-0.010010,\"MOB & <x>\",2026/06/01,03:03:41\r\n");
}

TEST(GpxRoute, AChartPlottersExportWithExtensionsLoads) {
    Workspace ws;
    // Works on a copy in the workspace, next to which the converted file is written later.
    ws.copy_from_source("tests/route/data/chart_plotter_route.gpx", "plotter.gpx");
    std::vector<Route> routes;
    std::string error;
    ASSERT_TRUE(read_gpx_routes(ws.read("plotter.gpx"), routes, error)) << error;
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].name, "Uraga & Tateyama"); // not the metadata's or the waypoint's name
    ASSERT_EQ(routes[0].points.size(), 3u);
    EXPECT_EQ(routes[0].points[0].name, "Uraga");
    EXPECT_EQ(routes[0].points[1].name, "Kannon-zaki");
    EXPECT_EQ(routes[0].points[2].name, "\xE9\xA4\xA8\xE5\xB1\xB1"); // 館山
    EXPECT_FLOAT_EQ(routes[0].points[1].lat, 35.116666667f);
    EXPECT_FLOAT_EQ(routes[0].points[1].lon, 139.75f);
    // And the same file after gpsbabel has converted it.
    std::string converted = (ws.dir() / "babel.gpx").string();
    run("gpsbabel -r -i gpx -f '" + (ws.dir() / "plotter.gpx").string() + "' -o gpx -F '" + converted + "'");
    std::vector<Route> again;
    ASSERT_TRUE(read_gpx_routes(ws.read("babel.gpx"), again, error)) << error;
    ASSERT_EQ(again[0].points.size(), 3u);
    EXPECT_EQ(again[0].points[2].name, routes[0].points[2].name);
    // Floats near 35 are about 3.8e-6 apart, and the one nearest to 34.983333333 is only 2.5e-7
    // away. Any other float would miss this limit, so the conversion must not shift the latitude
    // by even one step.
    EXPECT_NEAR(again[0].points[2].lat, 34.983333333, 1e-6);
}

TEST(GpxRoute, TheDeclaredEncodingIsRead) {
    // The byte E9 is é in ISO-8859-1 but no valid UTF-8 here, so the text can only load if the
    // declared encoding is obeyed. Names are held as UTF-8, where the same letter is C3 A9.
    std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                         "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>"
                         "<rtept lat=\"48.68\" lon=\"-2.32\"><name>Cap Fr\xE9hel</name></rtept>"
                         "<rtept lat=\"48.7\" lon=\"-2.3\"/></rte></gpx>";
    std::vector<Route> routes;
    std::string error;
    ASSERT_TRUE(read_gpx_routes(latin1, routes, error)) << error;
    EXPECT_EQ(routes[0].points[0].name, "Cap Fr\xC3\xA9hel");
    // West longitudes are brought into 0 to 360: -2.32 + 360 = 357.68.
    EXPECT_FLOAT_EQ(routes[0].points[0].lon, 357.68f);
}

TEST(GpxRoute, WhatIsNoRouteIsRefusedWithItsReason) {
    const std::string head = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                             "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    struct Case {
        const char* what;
        std::string text;
        // Part of the message, not all of it. In the case of the huge value the two-byte letter
        // would occupy bytes 40 and 41; the quote ends after the 39 nines instead of splitting it.
        // The case 1.39e2 pins that exponents are refused, though other number readers take them.
        std::string reason;
    } cases[] = {
        {"empty", "", "not well-formed XML"},
        {"plain text", "3530.12,N 13945.68,E\n", "not well-formed XML"},
        {"cut off", head + "<rte><rtept lat=\"35\" lon=\"139\">", "line 3: not well-formed XML"},
        {"KML", "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document/></kml>", "not a GPX file"},
        {"another namespace", "<gpx xmlns=\"http://example.com/gpx\"><rte/></gpx>", "not a GPX file"},
        {"waypoints only", head + "<wpt lat=\"35\" lon=\"139\"/></gpx>", "without a route"},
        {"a track only", head + "<trk><trkseg><trkpt lat=\"35\" lon=\"139\"/></trkseg></trk></gpx>",
         "without a route"},
        {"one point", head + "<rte><rtept lat=\"35\" lon=\"139\"/></rte></gpx>", "fewer than two points"},
        {"no longitude", head + "<rte><rtept lat=\"35\"/></rte></gpx>", "line 3: a <rtept> without lat and lon"},
        {"latitude out of range", head + "<rte><rtept lat=\"91\" lon=\"139\"/></rte></gpx>", "the latitude '91'"},
        {"longitude not a number", head + "<rte><rtept lat=\"35\" lon=\"1.39e2\"/></rte></gpx>",
         "the longitude '1.39e2'"},
        {"not a number either", head + "<rte><rtept lat=\"nan\" lon=\"139\"/></rte></gpx>", "the latitude 'nan'"},
        {"a huge bad value is quoted with its first 40 bytes",
         head + "<rte><rtept lat=\"35\" lon=\"" + std::string(39, '9') + "\xC3\xA9" + std::string(100000, 'x') +
             "\"/></rte></gpx>",
         "the longitude '" + std::string(39, '9') + "...'"},
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                     "<gpx version=\"1.1\"><rte><name>&b;</name></rte></gpx>",
         "document type declaration"},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a refused text leaves the caller's routes as they were,
        // neither cleared nor partly replaced.
        std::vector<Route> routes = {Route{"kept", {}}};
        std::string error;
        EXPECT_FALSE(read_gpx_routes(c.text, routes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        ASSERT_EQ(routes.size(), 1u) << c.what;
        EXPECT_EQ(routes[0].name, "kept") << c.what;
    }
}

TEST(GpxRoute, SizesAreBounded) {
    std::string error;
    GpxContent content;
    // Blanks are not XML either, so it is the message checked next that proves the size was the
    // reason for the refusal.
    EXPECT_FALSE(read_gpx(std::string(MAX_GPX_BYTES + 1, ' '), content, error));
    EXPECT_NE(error.find("larger than 64 MB"), std::string::npos) << error;

    std::string many = "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>";
    // Running up to and including MAX_ROUTE_POINTS gives one point too many, 1001.
    for (size_t i = 0; i <= MAX_ROUTE_POINTS; ++i) many += "<rtept lat=\"35\" lon=\"139\"/>";
    many += "</rte></gpx>";
    EXPECT_FALSE(read_gpx(many, content, error));
    EXPECT_NE(error.find("more than 1000 points"), std::string::npos) << error;

    // A route beside elements nested in <gpx>, levels counted from <gpx>: 64 are read, 65 refused.
    auto nested = [](size_t levels) {
        std::string gpx = "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                          "<rte><rtept lat=\"35\" lon=\"139\"/><rtept lat=\"35.1\" lon=\"139\"/></rte>\n";
        for (size_t i = 1; i < levels; ++i) gpx += "<extensions>";
        for (size_t i = 1; i < levels; ++i) gpx += "</extensions>";
        return gpx + "</gpx>";
    };
    std::vector<Route> routes;
    EXPECT_TRUE(read_gpx_routes(nested(MAX_GPX_DEPTH), routes, error)) << error;
    EXPECT_FALSE(read_gpx_routes(nested(MAX_GPX_DEPTH + 1), routes, error));
    EXPECT_EQ(error, "line 2: elements nested deeper than 64 levels");

    std::string long_name(300, 'x');
    // The character takes bytes 99 to 101, counted from 0. A cut inside it would leave broken
    // UTF-8, so the whole character goes and 99 bytes remain of both the route's and the point's
    // name.
    long_name.replace(99, 3, "\xE9\xA4\xA8"); // a three-byte character across the limit
    Route r{long_name, {{long_name, 35, 139}, {"b", 35.1f, 139}}};
    std::vector<Route> back;
    ASSERT_TRUE(read_gpx_routes(gpx_from_route(r), back, error)) << error;
    EXPECT_EQ(back[0].name, std::string(99, 'x'));
    EXPECT_EQ(back[0].points[0].name, std::string(99, 'x'));
}

TEST(GpxTracks, SegmentsPointsAndTimesInAnyZone) {
    // A GPX 1.0 file with a signed latitude, a negative longitude, and times in UTC, with a zone
    // offset and without a zone. The line breaks matter, since the error at the end of the test
    // names a line of this text.
    const char* gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.0" creator="gpsbabel" xmlns="http://www.topografix.com/GPX/1/0">
  <trk><name>Day one</name>
    <trkseg>
      <trkpt lat="35.5" lon="139.75"><ele>3</ele><time>2024-03-03T14:59:00Z</time></trkpt>
      <trkpt lat="+35.51" lon="-0.5"><time>2024-03-04T00:00:10.750+09:00</time></trkpt>
    </trkseg>
    <trkseg>
      <trkpt lat="35.52" lon="139.76"><time>2024-03-03T15:01:00</time></trkpt>
      <trkpt lat="35.53" lon="139.77"/>
    </trkseg>
  </trk>
  <trk><trkseg/></trk>
</gpx>)";
    GpxContent c;
    std::string error;
    ASSERT_TRUE(read_gpx(gpx, c, error)) << error;
    ASSERT_EQ(c.tracks.size(), 2u);
    EXPECT_EQ(c.tracks[0].name, "Day one");
    ASSERT_EQ(c.tracks[0].segments.size(), 2u);
    // These refer into c, so they must not be used once c is handed to read_gpx again below.
    const auto& s0 = c.tracks[0].segments[0];
    const auto& s1 = c.tracks[0].segments[1];
    ASSERT_EQ(s0.size(), 2u);
    ASSERT_EQ(s1.size(), 2u);
    int64_t t = 1709477940; // 2024-03-03T14:59:00Z
    EXPECT_EQ(s0[0].utc_seconds, t);
    // 00:00:10 on 4 March at +09:00 is 15:00:10 UTC on 3 March, 70 seconds after the first point.
    EXPECT_EQ(s0[1].utc_seconds, t + 70); // 15:00:10 UTC, the fraction dropped
    EXPECT_FLOAT_EQ(s0[1].lon, 359.5f);
    EXPECT_EQ(s1[0].utc_seconds, t + 120); // no zone: UTC
    EXPECT_TRUE(s1[0].has_time);
    // A missing <time> is no error; has_time tells it apart from a time of zero.
    EXPECT_FALSE(s1[1].has_time);
    // An empty <trkseg/> is kept as a segment without points.
    EXPECT_TRUE(c.tracks[1].segments[0].empty());

    // 19 is the length of the time being replaced. It stands on the ninth line of the text, the
    // line named in the message.
    std::string bad = std::string(gpx).replace(std::string(gpx).find("2024-03-03T15:01:00"), 19, "yesterday noon");
    EXPECT_FALSE(read_gpx(bad, c, error));
    EXPECT_NE(error.find("line 9: a <time> that is not a date and time: 'yesterday noon'"), std::string::npos)
        << error;
}

// The ranges' ends are positions; a hair beyond is refused though it rounds to
// the same float. Route points and track points are read alike.
TEST(GpxPositions, RangesHoldTheirEndsAndNothingBeyond) {
    struct Case {
        const char* lat;
        const char* lon;
        bool read;
        // The longitude expected in 0 to 360 form; it has no meaning in rows that are refused.
        // -180 becomes 180, and -179.9999999 does too, since no float lies that close to 180.
        float program_lon;
    } cases[] = {
        {"90", "180", true, 180.0f},
        {"-90", "-180", true, 180.0f},
        {"-90.0", "-179.9999999", true, 180.0f},
        {"90.0000001", "0", false, 0},
        {"-90.0000001", "0", false, 0},
        {"-91", "0", false, 0},
        {"0", "180.0000001", false, 0},
        {"0", "-180.0000001", false, 0},
        {"0", "181", false, 0},
        {"0", "359", false, 0},
    };
    for (const char* element : {"rtept", "trkpt"}) {
        for (const Case& c : cases) {
            std::string point = std::string("<") + element + " lat=\"" + c.lat + "\" lon=\"" + c.lon + "\"/>";
            // Only the wrapping differs between the two elements, so one table serves both.
            std::string gpx = "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">" +
                              (element == std::string("rtept") ? "<rte>" + point + "</rte>"
                                                               : "<trk><trkseg>" + point + "</trkseg></trk>") +
                              "</gpx>";
            GpxContent content;
            std::string error;
            std::string what = std::string(element) + " " + c.lat + " " + c.lon;
            // A route of one point passes here because read_gpx takes it; the minimum of two
            // points is asked for by read_gpx_routes. ASSERT keeps the lines below from indexing
            // content that was not read.
            ASSERT_EQ(read_gpx(gpx, content, error), c.read) << what << ": " << error;
            if (!c.read) continue;
            // Brings either kind of point into one type for the checks. A route point has no time,
            // so just its latitude and longitude are filled in.
            GpxTrackPoint p = content.tracks.empty() ? GpxTrackPoint{content.routes.at(0).points.at(0).lat,
                                                                     content.routes[0].points[0].lon}
                                                      : content.tracks[0].segments.at(0).at(0);
            // The text converted directly to a float is the reference, so the latitude must be the
            // nearest float itself.
            EXPECT_EQ(p.lat, std::strtof(c.lat, nullptr)) << what;
            EXPECT_EQ(p.lon, c.program_lon) << what;
        }
    }
}

} // namespace
