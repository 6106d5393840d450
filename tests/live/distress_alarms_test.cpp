// The AIS devices that call for help, told by their MMSI, and their alarms in
// the list: raised with the position, renewed as it changes, cleared when the
// device is heard no more, the own ship's MOB left alone.
#include "live/distress_alarms.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DistressAlarms, TheDeviceIsToldByTheFirstThreeDigitsOfItsMmsi) {
    struct Case {
        uint32_t mmsi;
        const char* device;
    } cases[] = {{970123456, "SART"}, {972000001, "MOB"},  {974999999, "EPIRB"}, {971123456, nullptr},
                 {973123456, nullptr}, {975123456, nullptr}, {111970123, nullptr}, {431000123, nullptr},
                 {97012345, nullptr}};
    for (const Case& c : cases) {
        const char* device = live::distress_device(c.mmsi);
        if (!c.device) EXPECT_EQ(device, nullptr) << c.mmsi;
        else EXPECT_STREQ(device, c.device) << c.mmsi;
    }
}

TEST(DistressAlarms, RaisedWithThePositionRenewedAndClearedWhenTheDeviceIsGone) {
    alarms::AlarmList list;
    alarms::raise_alarm(list, alarms::AlarmKind::mob, 0, "the own ship's", 0);
    AisTargetTable table;
    AisTarget sart;
    sart.mmsi = 970123456;
    sart.has_position = true;
    sart.lat = 35.27f;
    sart.lon = 139.7f;
    AisTarget epirb;
    epirb.mmsi = 974000001; // no position yet
    AisTarget ship;
    ship.mmsi = 431000123;
    table.targets = {sart, epirb, ship};
    live::report_distress_alarms(list, table, 1000);
    ASSERT_EQ(list.standing.size(), 3u);
    EXPECT_EQ(list.standing[1].text, "*** AIS SART 970123456  35ﾟ16.20'N 139ﾟ42.00'E ***");
    EXPECT_EQ(list.standing[2].text, "*** AIS EPIRB 974000001  no position ***");
    uint32_t sart_id = list.standing[1].id;
    table.targets[0].lat = 35.28f;
    live::report_distress_alarms(list, table, 2000);
    EXPECT_EQ(list.standing[1].id, sart_id) << "the same alarm, renewed";
    EXPECT_EQ(list.standing[1].text, "*** AIS SART 970123456  35ﾟ16.80'N 139ﾟ42.00'E ***");
    table.targets.clear();
    live::report_distress_alarms(list, table, 3000);
    ASSERT_EQ(list.standing.size(), 1u);
    EXPECT_EQ(list.standing[0].subject, 0u);
}

} // namespace
