#pragma once
// A data folder of its own and a chart view for the chart file readers, with
// the drawings a test expects made by the step-by-step primitives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chartview/chart_view.h"
#include "navmath/angles.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "scripted_run.h"
#include "tests/graphics/pixel_canvas.h"
#include "tests/graphics/reference_graphics.h"

// A position as the files write it: packed degrees and minutes.
struct PackedPoint {
    float lat, lon;
};

class ChartFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_data_directory(workspace_.data().string());
        platform::key_clear();
        platform::framebuffer_clear();
        use_view(139.45f, 35.2f, 8.0f); // region 4, Yokohama
    }
    void TearDown() override { platform::key_clear(); }

    // Centre in DDD.MM and range in minutes, as the region menu sets them.
    static void use_view(float lon_center, float lat_center, float range_minutes) {
        chart_view.lon_center = lon_center;
        chart_view.lat_center = lat_center;
        chart_view.range = range_minutes;
        setup_chart_view_first_half();
        setup_chart_view_second_half();
    }

    // A file of the data folder, by its path below it ("COAST/X.CT3").
    void write(const std::string& path, const std::string& content) const { workspace_.write("data/" + path, content); }

public:
    // The pixel of a position as the coast and light files map it.
    static int x_of(PackedPoint p) {
        float lon = dmm_to_degrees(p.lon);
        return lon_to_x(lon < 0 ? lon + 360.0f : lon);
    }
    static int y_of(PackedPoint p) { return lat_to_y(dmm_to_degrees(p.lat)); }

    // The polylines drawn as coast, each a list of points.
    static Pixels expected_polylines(const std::vector<std::vector<PackedPoint>>& polylines) {
        return drawn([&] {
            for (const auto& line : polylines)
                for (size_t i = 1; i < line.size(); ++i)
                    reference::draw_chart_line(x_of(line[i - 1]), y_of(line[i - 1]), x_of(line[i]), y_of(line[i]), 11);
        });
    }

    static const Pixels& screen() { return platform::framebuffer().pixels; }

protected:

    test_support::Workspace workspace_;
};
