// The bundled coast and light files of the eight regions, read back as the
// program reads them: its line reader, field splitter and number readers. The
// build tools write these files; these checks do not trust the tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "chartview/chart_view.h"
#include "tests/support/chart_views.h"
#include "chartview/region_table.h"
#include "chartfiles/chart_file_size.h"
#include "chartfiles/field_splitter.h"
#include "chartfiles/light_record.h"
#include "chartfiles/packed_degrees.h"
#include "navmath/angles.h"
#include "navmath/decimal_text.h"
#include "platform/data_files.h"
#include "platform/text_encoding.h"

namespace {

// The coast format's limits: 59 bytes a line and 13 characters a field, the
// line terminator included (it belongs to the last field).
constexpr size_t COAST_LINE_LENGTH = 59;
constexpr size_t COAST_FIELD_LENGTH = 13;
// The light count field of read_light_count, terminator included.
constexpr size_t LIGHT_COUNT_FIELD_LENGTH = 6;
constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view BREAK_LINE = "99,0\r\n";

// Wider than any line of the formats, so that a line too long arrives whole.
constexpr int READ_SIZE = 512;
constexpr int WIDE_FIELD = READ_SIZE;

struct Box {
    double west, east, south, north;
    bool holds(double lat, double lon, double slack = 0) const {
        return west - slack <= lon && lon <= east + slack && south - slack <= lat && lat <= north + slack;
    }
};

// The region's chart as the region menu sets it up, with one chart width and
// height added on every side, widened outward to whole hundredths of a degree
// (a bound within a metre of a hundredth is that hundredth): the box the coast
// was cut to.
Box margin_box(int region_index) {
    const chartview::ChartView v = test_support::region_view(region_index + 1);
    double width = double(v.lon_east) - v.lon_west, height = double(v.lat_north) - v.lat_south;
    constexpr double slack = 1e-3; // hundredths
    auto down = [](double degrees) { return std::floor(degrees * 100 + slack) / 100; };
    auto up = [](double degrees) { return std::ceil(degrees * 100 - slack) / 100; };
    return {down(v.lon_west - width), up(v.lon_east + width), down(v.lat_south - height), up(v.lat_north + height)};
}

// The reader's float of a position near 155 degrees, through the packed form,
// is good to about 2e-5 degrees (2 m).
constexpr double READER_SLACK = 3e-5;

// Decimal degrees as packed degrees and minutes (35.5 is 35.30).
double packed(double degrees) {
    double whole = std::trunc(degrees);
    return whole + (degrees - whole) * 0.6;
}

std::string stem(const char* file_name) { return std::string(file_name, std::strcspn(file_name, ".")); }

// Every line of a data file with its terminator; a last line without one is
// kept as it is, so that the checks see it.
std::vector<std::string> read_lines(const std::string& dos_path) {
    platform::set_data_directory(ORIKA_DATA_DIR);
    std::vector<std::string> lines;
    auto file = platform::open_input_file(dos_path, MAX_CHART_FILE_BYTES);
    if (!file) {
        ADD_FAILURE() << dos_path << " cannot be opened";
        return lines;
    }
    char buffer[READ_SIZE];
    while (file->read_line(buffer, READ_SIZE)) lines.emplace_back(buffer);
    EXPECT_FALSE(file->failed()) << dos_path;
    return lines;
}

bool ends_in_one_crlf(std::string_view line) {
    return line.size() >= 2 && line.substr(line.size() - 2) == CRLF &&
           line.find_first_of("\r\n") == line.size() - 2;
}

// Packed degrees and minutes as the tools write them: an optional minus, whole
// degrees, a point and at least the two digits of the whole minutes, below 60.
bool is_packed_position(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    size_t point = text.find('.');
    if (point == 0 || point == std::string_view::npos || text.size() < point + 3) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9')) return false;
    return (text[point + 1] - '0') * 10 + (text[point + 2] - '0') < 60;
}

std::string without_crlf(std::string_view field) {
    return std::string(field.substr(0, field.size() >= 2 ? field.size() - 2 : 0));
}

struct Position {
    float lat, lon;
};

// Metres on a plane tangent at the first point: good to well under a metre at
// the few kilometres these checks look at.
constexpr double METRES_PER_DEGREE = 111194.9;

double metres_between(double lat, double lon, Position p) {
    double dx = (p.lon - lon) * std::cos(lat * DEG_TO_RAD) * METRES_PER_DEGREE;
    double dy = (p.lat - lat) * METRES_PER_DEGREE;
    return std::hypot(dx, dy);
}

double metres_to_segment(double lat, double lon, Position a, Position b) {
    double k = std::cos(lat * DEG_TO_RAD) * METRES_PER_DEGREE;
    double ax = (a.lon - lon) * k, ay = (a.lat - lat) * METRES_PER_DEGREE;
    double dx = (b.lon - a.lon) * k, dy = (b.lat - a.lat) * METRES_PER_DEGREE;
    double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0);
    return std::hypot(ax + t * dx, ay + t * dy);
}

// A vertex as the coast drawer maps it, and its packed values exactly as written.
struct Vertex : Position {
    double packed_lat, packed_lon;
};

// A coast file as the coast drawer sees it: its lines, and its polylines, each
// with the text of its first and last line.
struct Polyline {
    std::vector<Vertex> points;
    std::string first_line, last_line;
};

struct CoastFile {
    std::vector<std::string> lines;
    std::vector<Polyline> polylines;
};

CoastFile read_coast(const std::string& name) {
    CoastFile coast;
    coast.lines = read_lines("COAST\\" + name);
    bool pen_down = false;
    for (const std::string& line : coast.lines) {
        char lat_text[WIDE_FIELD], lon_text[WIDE_FIELD];
        split_fields(line.c_str(), {{lat_text, WIDE_FIELD}, {lon_text, WIDE_FIELD}});
        float lat = read_packed_degrees(lat_text);
        if (lat > 89.0f) {
            pen_down = false;
            continue;
        }
        if (!pen_down) coast.polylines.push_back({{}, line, line});
        pen_down = true;
        coast.polylines.back().points.push_back(
            {{lat, east_longitude(read_packed_degrees(lon_text))}, read_decimal(lat_text), read_decimal(lon_text)});
        coast.polylines.back().last_line = line;
    }
    return coast;
}

// Each region's coast is read once for all the checks that need it.
const CoastFile& coast_of(int region_index) {
    static std::map<int, CoastFile> read;
    auto found = read.find(region_index);
    if (found == read.end()) found = read.emplace(region_index, read_coast(REGION_TABLE[region_index].coast_file)).first;
    return found->second;
}

double nearest_segment_m(const CoastFile& coast, double lat, double lon) {
    double best = INFINITY;
    for (const Polyline& p : coast.polylines)
        for (size_t i = 1; i < p.points.size(); ++i)
            best = std::min(best, metres_to_segment(lat, lon, p.points[i - 1], p.points[i]));
    return best;
}

double nearest_vertex_m(const CoastFile& coast, double lat, double lon) {
    double best = INFINITY;
    for (const Polyline& p : coast.polylines)
        for (const Vertex& q : p.points) best = std::min(best, metres_between(lat, lon, q));
    return best;
}

std::vector<int> all_regions() {
    std::vector<int> indexes;
    for (int i = 0; i < REGION_COUNT; ++i) indexes.push_back(i);
    return indexes;
}

std::string region_name(const ::testing::TestParamInfo<int>& info) {
    return stem(REGION_TABLE[info.param].coast_file);
}

class BundledCoast : public ::testing::TestWithParam<int> {
protected:
    const CoastFile& coast() const { return coast_of(GetParam()); }
};

TEST_P(BundledCoast, EveryLineFitsTheReader) {
    const std::vector<std::string>& lines = coast().lines;
    ASSERT_FALSE(lines.empty());
    int faults = 0;
    for (const std::string& line : lines) {
        if (faults > 10) break;
        char lat[WIDE_FIELD], lon[WIDE_FIELD], rest[WIDE_FIELD];
        split_fields(line.c_str(), {{lat, WIDE_FIELD}, {lon, WIDE_FIELD}, {rest, WIDE_FIELD}});
        // The drawer leaves a last line without its line feed undrawn.
        bool fits = ends_in_one_crlf(line) && line.size() <= COAST_LINE_LENGTH && rest[0] == '\0' &&
                    std::strlen(lat) <= COAST_FIELD_LENGTH && std::strlen(lon) <= COAST_FIELD_LENGTH;
        bool readable = line == BREAK_LINE || (is_packed_position(lat) && is_packed_position(without_crlf(lon)));
        if (!fits || !readable) {
            ++faults;
            ADD_FAILURE() << "line does not fit the coast reader: " << testing::PrintToString(line);
        }
    }
}

TEST_P(BundledCoast, BreaksOnlySeparatePolylinesAndPiecesThatMeetAreJoined) {
    const std::vector<Polyline>& polylines = coast().polylines;
    ASSERT_FALSE(polylines.empty());
    size_t breaks = 0;
    for (const std::string& line : coast().lines) breaks += line == BREAK_LINE;
    // No break first or last, none doubled: each one ends a polyline of two points or more.
    EXPECT_EQ(breaks + 1, polylines.size());
    // A closed ring starts and ends on the same line; other polylines join end to start.
    std::set<std::string> starts;
    for (const Polyline& p : polylines) {
        EXPECT_GE(p.points.size(), 2u) << "a polyline of one point at " << p.first_line;
        if (p.first_line != p.last_line) starts.insert(p.first_line);
    }
    for (const Polyline& p : polylines) {
        if (p.first_line != p.last_line) {
            EXPECT_EQ(starts.count(p.last_line), 0u) << "a polyline ends where another starts: " << p.last_line;
        }
    }
}

TEST_P(BundledCoast, EveryPointLiesInTheMarginBox) {
    Box box = margin_box(GetParam());
    int outside = 0;
    for (const Polyline& p : coast().polylines)
        for (const Vertex& q : p.points)
            if (!box.holds(q.lat, q.lon, READER_SLACK) && ++outside <= 5) {
                ADD_FAILURE() << "outside the margin box: " << q.lat << " " << q.lon;
            }
    EXPECT_EQ(outside, 0);
}

TEST_P(BundledCoast, NoSegmentRunsAlongTheEdgeOfTheBox) {
    // GMT closes land cut by its box with runs along the box edge; they are no
    // coast. The edges are whole hundredths of a degree, which the packed text
    // holds exactly, so a vertex on an edge is told apart from one a step inside.
    Box box = margin_box(GetParam());
    auto on = [](double packed_value, double edge) { return std::fabs(packed_value - packed(edge)) < 1e-9; };
    int along = 0;
    for (const Polyline& p : coast().polylines)
        for (size_t i = 1; i < p.points.size(); ++i) {
            const Vertex &a = p.points[i - 1], &b = p.points[i];
            bool runs = (on(a.packed_lon, box.west) && on(b.packed_lon, box.west)) ||
                        (on(a.packed_lon, box.east) && on(b.packed_lon, box.east)) ||
                        (on(a.packed_lat, box.south) && on(b.packed_lat, box.south)) ||
                        (on(a.packed_lat, box.north) && on(b.packed_lat, box.north));
            if (runs && ++along <= 5) {
                ADD_FAILURE() << "segment along the box edge: " << a.lat << " " << a.lon << " to " << b.lat << " "
                              << b.lon;
            }
        }
    EXPECT_EQ(along, 0);
}

INSTANTIATE_TEST_SUITE_P(Regions, BundledCoast, ::testing::ValuesIn(all_regions()), region_name);

TEST(BundledCoastPlaces, KnownPlacesLieOnTheCoastOfEveryRegionThatHoldsThem) {
    struct Place {
        const char* name;
        double lat, lon;
    };
    const Place places[] = {
        {"Yokohama port", 35.45, 139.65},
        {"Kannonzaki", 35 + 15 / 60.0 + 22 / 3600.0, 139 + 44 / 60.0 + 43 / 3600.0},
        {"Nojimazaki", 34 + 54 / 60.0 + 6 / 3600.0, 139 + 53 / 60.0 + 18 / 3600.0},
        {"Inubozaki", 35 + 42 / 60.0 + 28.4 / 3600.0, 140 + 52 / 60.0 + 6.6 / 3600.0},
    };
    for (const Place& place : places) {
        int regions = 0;
        for (int region : all_regions()) {
            if (!margin_box(region).holds(place.lat, place.lon)) continue;
            ++regions;
            EXPECT_LT(nearest_vertex_m(coast_of(region), place.lat, place.lon), 500)
                << place.name << " in " << REGION_TABLE[region].coast_file;
        }
        EXPECT_GT(regions, 0) << place.name << " lies in no region";
    }
}

// A light file: the count line, then one record a line.
class BundledLights : public ::testing::TestWithParam<int> {
protected:
    std::vector<std::string> lines() const { return read_lines(std::string("LIGHT\\") + REGION_TABLE[GetParam()].light_file); }
};

TEST_P(BundledLights, EveryLineFitsTheReaders) {
    std::vector<std::string> lines = this->lines();
    ASSERT_FALSE(lines.empty());
    const std::string& count_line = lines.front();
    char count[WIDE_FIELD];
    split_fields(count_line.c_str(), {{count, WIDE_FIELD}});
    EXPECT_TRUE(ends_in_one_crlf(count_line));
    EXPECT_LE(count_line.size(), size_t(LIGHT_COUNT_LINE_LENGTH));
    EXPECT_LE(std::strlen(count), LIGHT_COUNT_FIELD_LENGTH);
    // Lines after the N-th record are never read: there must be none.
    EXPECT_GT(read_light_count(count_line.c_str()), 0);
    EXPECT_EQ(size_t(read_light_count(count_line.c_str())), lines.size() - 1);

    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(testing::PrintToString(line));
        EXPECT_TRUE(ends_in_one_crlf(line));
        EXPECT_LE(line.size(), size_t(LIGHT_RECORD_LINE_LENGTH));
        // Seven fields, and each one whole in the program's record.
        char wide[8][WIDE_FIELD];
        split_fields(line.c_str(), {{wide[0], WIDE_FIELD}, {wide[1], WIDE_FIELD}, {wide[2], WIDE_FIELD},
                                    {wide[3], WIDE_FIELD}, {wide[4], WIDE_FIELD}, {wide[5], WIDE_FIELD},
                                    {wide[6], WIDE_FIELD}, {wide[7], WIDE_FIELD}});
        EXPECT_STREQ(wide[7], "") << "more than seven fields";
        LightRecord r;
        split_light_record(line.c_str(), r);
        const char* held[7] = {r.code, r.name, r.lat, r.lon, r.detail1, r.detail2, r.detail3};
        for (int f = 0; f < 7; ++f) EXPECT_STREQ(held[f], wide[f]) << "field " << f + 1 << " is cut";
        EXPECT_TRUE(is_packed_position(r.lat));
        EXPECT_TRUE(is_packed_position(r.lon));
        // The name is shown as code page 932 text: it must be that.
        std::string utf8 = platform::cp932_to_utf8(r.name);
        EXPECT_EQ(utf8.find('?'), std::string::npos) << utf8;
        EXPECT_EQ(platform::utf8_to_cp932(utf8), r.name) << utf8;
    }
}

TEST_P(BundledLights, EveryLightLiesInTheMarginBoxWithin1KmOfTheCoast) {
    std::vector<std::string> lines = this->lines();
    Box box = margin_box(GetParam());
    const CoastFile& coast = coast_of(GetParam());
    for (size_t i = 1; i < lines.size(); ++i) {
        LightRecord r;
        split_light_record(lines[i].c_str(), r);
        float lat = read_packed_degrees(r.lat), lon = east_longitude(read_packed_degrees(r.lon));
        std::string name = platform::cp932_to_utf8(r.name);
        EXPECT_TRUE(box.holds(lat, lon)) << name << " lies outside the margin box";
        EXPECT_LT(nearest_segment_m(coast, lat, lon), 1000) << name << " lies off the coast";
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, BundledLights, ::testing::ValuesIn(all_regions()), region_name);

} // namespace
