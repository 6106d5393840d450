// For the check against an independent geometry library (route_safety_test.py):
// the route warnings on the bundled chart of one region.
//   route_warning_lines DATA_DIR REGION coast
// prints the chart's centre latitude and its bounds (south, north, west, east),
// then each record of the region's coast
// file as the chart has it, "LAT LON" or "break";
//   route_warning_lines DATA_DIR REGION
// reads lines of
//   danger NAME LAT LON RADIUS   (a danger circle; degrees, the radius in degrees of latitude)
//   route LAT LON LAT LON ...    (a route of two or more positions)
// and prints each route's warnings, joined by "|" (an empty line for none).
// Numbers are printed so that they read back as the same floats.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "chartfiles/chart_file_size.h"
#include "chartview/region_table.h"
#include "planner/route_safety.h"
#include "platform/data_files.h"

namespace {

void print_coast(chartfiles::CoastCache& cache, const chartview::ChartView& chart) {
    const std::vector<CoastRecord>* coast =
        cache.records(std::string("COAST\\") + REGION_TABLE[chart.region - 1].coast_file, MAX_CHART_FILE_BYTES);
    if (!coast) std::exit(1);
    std::printf("%.17g %.17g %.17g %.17g %.17g\n", double(chart.lat_center), double(chart.lat_south),
                double(chart.lat_north), double(chart.lon_west), double(chart.lon_east));
    for (const CoastRecord& r : *coast) {
        if (r.is_break()) std::printf("break\n");
        else std::printf("%.17g %.17g\n", double(r.lat), double(r.lon));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    platform::set_data_directory(argv[1]);
    chartview::ChartView chart;
    select_region(chart, std::atoi(argv[2]));
    setup_chart_view_second_half(chart);
    chartfiles::CoastCache cache;
    if (argc > 3) {
        print_coast(cache, chart);
        return 0;
    }
    chartfiles::DangerTable dangers;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "danger" && dangers.count < MAX_ADDIT_FILES) {
            std::string name;
            words >> name >> dangers.lat[dangers.count] >> dangers.lon[dangers.count] >> dangers.radius[dangers.count];
            std::snprintf(dangers.file_name[dangers.count], ADDIT_NAME_SIZE, "%s", name.c_str());
            ++dangers.count;
        } else if (kind == "route") {
            Route route;
            for (float lat, lon; words >> lat >> lon;) route.points.push_back({"", lat, lon});
            std::string joined;
            for (const planner::LegWarning& w : planner::route_warnings(chart, {cache, dangers}, route))
                joined += (joined.empty() ? "" : "|") + w.text;
            std::printf("%s\n", joined.c_str());
        }
    }
    return 0;
}
