// The instrument panel's depth and its figures for a store with nothing current.
#include "live/instrument_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/overlay.h"

namespace {

using instruments::DepthReference;
using instruments::Quantity;

const auto SOUNDER = instruments::source_name("gps", "SDDPT");

// The overlays' texts as dump-overlays lists them, without their trailing blanks.
std::vector<std::string> overlay_texts() {
    // The order of the listing is kept, since the panel test compares the whole vector, positions
    // included.
    std::vector<std::string> lines;
    std::istringstream in(platform::overlay_text_lines());
    // A line of nothing but blanks comes out empty: find_last_not_of then gives npos, and npos + 1
    // wraps to 0.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
}

TEST(InstrumentPanel, TheDepthIsBelowTheKeelWithKeelElseAsTheOffsetSays) {
    struct Case {
        const char* name;
        // The offset goes into the store as a measured value, while the keel is handed to
        // panel_depth as a setting. An empty offset means that none was ever taken in, which is
        // distinct from an offset of 0.
        std::optional<float> offset, keel;
        float metres;
        DepthReference reference;
    } cases[] = {
        {"no offset: below the transducer", std::nullopt, std::nullopt, 12.3f, DepthReference::transducer},
        {"offset 0: below the transducer", 0.0f, std::nullopt, 12.3f, DepthReference::transducer},
        {"positive offset: below the surface", 0.5f, std::nullopt, 12.8f, DepthReference::surface},
        {"negative offset: below the keel", -1.5f, std::nullopt, 10.8f, DepthReference::keel},
        {"--keel over any offset", 0.5f, 1.2f, 11.1f, DepthReference::keel},
        {"--keel deeper than the water", std::nullopt, 13.0f, -0.7f, DepthReference::keel},
    };
    for (const Case& c : cases) {
        // A new store for each case, or the offset of one case would still be current in the next.
        instruments::InstrumentStore store;
        take_value(store, Quantity::depth_below_transducer_m, 12.3f, SOUNDER, 1000);
        if (c.offset) take_value(store, Quantity::transducer_offset_m, *c.offset, SOUNDER, 1000);
        auto depth = instruments::panel_depth(store, c.keel, 1500);
        // Stops the test here when there is no depth, as the lines below dereference it.
        ASSERT_TRUE(depth) << c.name;
        // The sounding is 12.3 throughout: an offset is added with its sign (12.3 - 1.5 = 10.8), a
        // keel is subtracted and the offset ignored (12.3 - 1.2 = 11.1). The result may go below
        // zero and is not clamped (12.3 - 13.0 = -0.7).
        EXPECT_NEAR(depth->metres, c.metres, 1e-5) << c.name;
        EXPECT_EQ(depth->reference, c.reference) << c.name;
        EXPECT_EQ(depth->age_ms, 500) << c.name;
    }
    // An offset that is no longer current no longer moves the depth.
    instruments::InstrumentStore store;
    take_value(store, Quantity::transducer_offset_m, 0.5f, SOUNDER, 0);
    // At 6000 this depth is 500 ms old but the offset 6000 ms; at 10501 the depth itself is 5001
    // ms old.
    take_value(store, Quantity::depth_below_transducer_m, 12.3f, instruments::source_name("gps", "SDDBT"), 5500);
    EXPECT_EQ(instruments::panel_depth(store, std::nullopt, 6000)->reference, DepthReference::transducer);
    EXPECT_FALSE(instruments::panel_depth(store, std::nullopt, 10501)) << "nor is an old depth shown";
}

TEST(InstrumentPanel, NothingCurrentShowsDashesOnly) {
    platform::overlays_clear();
    instruments::InstrumentStore store;
    // A speed 5001 ms old when drawn: the SOG row must show dashes, not 6.0, so the store is stale
    // rather than empty.
    take_value(store, Quantity::sog_kt, 6.0f, instruments::source_name("gps", "RMC"), 0);
    draw_instrument_panel(platform::overlay(platform::OverlayLayer::instruments), store, std::nullopt, 5001);
    // Kept as a string of its own because a hex escape runs on through hex digits: a C straight
    // after \x9F would be read as part of it.
    const std::string d = "\xEF\xBE\x9F"; // the degree sign in UTF-8
    EXPECT_EQ(overlay_texts(),
              (std::vector<std::string>{"instruments 0 0  Instruments",
                                        "instruments 0 16  Depth m",
                                        "instruments 8 32  --.-",
                                        "instruments 0 80  SOG kt",
                                        "instruments 8 96  --.-",
                                        "instruments 0 144  COG " + d + "T",
                                        "instruments 8 160  ---" + d,
                                        "instruments 0 224  HDG  ---" + d,
                                        "instruments 0 240  AW ---" + d + "  --.-kt",
                                        "instruments 0 256  TW ---" + d + "  --.-kt",
                                        "instruments 0 272  STW   --.-kt",
                                        "instruments 0 288  Water --.-" + d + "C",
                                        "instruments 0 320  Fix ---- -- sat",
                                        "instruments 0 336  HDOP --.-"}));
    // The overlays outlive the test, so they are emptied again for whatever runs next in this
    // process.
    platform::overlays_clear();
}

} // namespace
