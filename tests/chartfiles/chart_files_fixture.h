#pragma once
// A data folder of its own and a chart view for the chart file readers, with
// the drawings a test expects made by the step-by-step primitives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "chartview/chart_view.h"
#include "navmath/angles.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/reset_for_test.h"
#include "scripted_run.h"
#include "tests/support/chart_views.h"
#include "tests/graphics/pixel_canvas.h"
#include "tests/graphics/reference_graphics.h"

// A position as the files write it: packed degrees and minutes.
struct PackedPoint {
    float lat, lon;
};

class ChartFilesTest : public ::testing::Test {
public:
    void SetUp() override {
        platform::reset_for_test();
        platform::set_data_directory(workspace_.data().string());
        platform::set_chart_directory("");
        use_view(139.45f, 35.2f, 8.0f); // region 4, Yokohama
    }

    // Centre in DDD.MM and range in minutes, as the region menu sets them.
    void use_view(float lon_center, float lat_center, float range_minutes) {
        chart_view = test_support::view_around(lon_center, lat_center, range_minutes);
    }

    // The readers and the projection over this test's view and coast cache.
    int draw_coast_file(const char* directory, const char* name) {
        return ::draw_coast_file(chart_view, coast_cache, directory, name);
    }
    int draw_light_file(const char* name) { return ::draw_light_file(chart_view, name); }
    int lon_to_x(float lon) const { return chartview::lon_to_x(chart_view, lon); }
    int lat_to_y(float lat) const { return chartview::lat_to_y(chart_view, lat); }

    // A file of the data folder, by its path below it ("COAST/X.CT3").
    void write(const std::string& path, const std::string& content) const { workspace_.write("data/" + path, content); }

    // The pixel of a position as the coast and light files map it.
    int x_of(PackedPoint p) const {
        float lon = dmm_to_degrees(p.lon);
        return lon_to_x(lon < 0 ? lon + 360.0f : lon);
    }
    int y_of(PackedPoint p) const { return lat_to_y(dmm_to_degrees(p.lat)); }

    // The polylines drawn as coast, each a list of points.
    Pixels expected_polylines(const std::vector<std::vector<PackedPoint>>& polylines) {
        return drawn([&] {
            for (const auto& line : polylines)
                for (size_t i = 1; i < line.size(); ++i)
                    reference::draw_chart_line(x_of(line[i - 1]), y_of(line[i - 1]), x_of(line[i]), y_of(line[i]), 11);
        });
    }

    static const Pixels& screen() { return platform::framebuffer().pixels; }

    chartview::ChartView chart_view;
    chartfiles::CoastCache coast_cache;

protected:
    test_support::Workspace workspace_;
};
