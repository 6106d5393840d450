// The Signal K stream's own logic: what each subscription form sends, deltas of
// what changed only (a value gone is cleared with null), and the model of the
// live state in SI units.
#include "helm/signalk.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/reset_for_test.h"

namespace {

using helm::signalk::Model;
using helm::signalk::StreamClient;
using nlohmann::json;

const std::string SELF = "vessels.urn:mrn:signalk:uuid:6b0e776f-811a-4b35-980e-b93405371bc5";
const std::string OTHER = "vessels.urn:mrn:imo:mmsi:431000123";

// Two contexts, with three values in all; the speed is a parameter so that a test can change
// exactly one value between two calls.
Model two_vessels(double speed = 5.0) {
    Model m;
    // The inner braces become a JSON object because each element is a pair that begins with a
    // string; the number after them is a separate field of the entry, not part of the value.
    m[SELF]["navigation.position"] = {{{"latitude", 35.0}, {"longitude", 139.5}}, 1000};
    m[SELF]["navigation.speedOverGround"] = {speed, 1000};
    m[OTHER]["navigation.position"] = {{{"latitude", 35.1}, {"longitude", 139.6}}, 900};
    return m;
}

// The values of deltas, "context path=value" each, in order.
std::vector<std::string> values_of(const std::vector<std::string>& deltas) {
    // Twelve characters of the context are just "vessels.urn:", so both vessels read alike here. A
    // test that uses these strings checks paths, values and their order, but not which vessel sent
    // them.
    std::vector<std::string> out;
    for (const std::string& text : deltas) {
        json d = json::parse(text);
        for (const json& u : d["updates"])
            for (const json& v : u["values"])
                out.push_back(d["context"].get<std::string>().substr(0, 12) + " " + v["path"].get<std::string>() +
                              "=" + v["value"].dump());
    }
    return out;
}

// The counts follow from one delta per vessel: self alone gives 1, both vessels give 2. An empty
// query acts like subscribe=self, and a parameter before subscribe doesn't hide it. The limit of
// 10 is never reached.
TEST(SignalkStream, TheQueryChoosesNoneSelfOrAll) {
    struct Case {
        const char* query;
        size_t deltas;
    } cases[] = {{"", 1}, {"subscribe=self", 1}, {"subscribe=all", 2}, {"subscribe=none", 0}, {"x=1&subscribe=all", 2}};
    for (const Case& c : cases) {
        // A fresh client for each case, since a client remembers what it was sent and would get
        // nothing new from the same model.
        StreamClient client;
        helm::signalk::subscribe_by_query(client, c.query, SELF);
        EXPECT_EQ(helm::signalk::deltas_to_send(client, two_vessels(), 10).size(), c.deltas) << c.query;
    }
}

// One client goes through all the steps, so each expectation depends on what the calls before it
// already sent; the steps can't be reordered or dropped singly.
TEST(SignalkStream, OnlyWhatChangedIsSentAndWhatWentIsClearedWithNull) {
    StreamClient client;
    helm::signalk::subscribe_by_query(client, "subscribe=self", SELF);
    EXPECT_EQ(values_of(helm::signalk::deltas_to_send(client, two_vessels(), 10)),
              (std::vector<std::string>{"vessels.urn: navigation.position={\"latitude\":35.0,\"longitude\":139.5}",
                                        "vessels.urn: navigation.speedOverGround=5.0"}));
    EXPECT_TRUE(helm::signalk::deltas_to_send(client, two_vessels(), 10).empty());
    EXPECT_EQ(values_of(helm::signalk::deltas_to_send(client, two_vessels(6.5), 10)),
              std::vector<std::string>{"vessels.urn: navigation.speedOverGround=6.5"});
    // The speed stays at 6.5, the value last sent, so that its removal is the only difference the
    // client can see.
    Model without_speed = two_vessels(6.5);
    without_speed[SELF].erase("navigation.speedOverGround");
    EXPECT_EQ(values_of(helm::signalk::deltas_to_send(client, without_speed, 10)),
              std::vector<std::string>{"vessels.urn: navigation.speedOverGround=null"});
    // The same words raised anew are a new notification.
    Model alarmed = without_speed;
    // "method" holds an array, not an object, because its inner braces contain plain strings
    // rather than pairs.
    json alarm = {{"state", "alarm"}, {"method", {"visual", "sound"}}, {"message", "x"}};
    alarmed[SELF]["notifications.navigation.anchor"] = {alarm, 5000, 1};
    EXPECT_EQ(helm::signalk::deltas_to_send(client, alarmed, 10).size(), 1u);
    // The JSON value is the same as before and only the two numbers after it differ, so comparing
    // values alone would send nothing here.
    alarmed[SELF]["notifications.navigation.anchor"] = {alarm, 9000, 2};
    EXPECT_EQ(helm::signalk::deltas_to_send(client, alarmed, 10).size(), 1u);
}

TEST(SignalkStream, SubscribeAndUnsubscribeMessages) {
    StreamClient client;
    // Starting from none makes sure that whatever is sent later comes from the messages and not
    // from a default subscription.
    helm::signalk::subscribe_by_query(client, "subscribe=none", SELF);
    EXPECT_TRUE(helm::signalk::take_subscription_message(
        client, R"({"context":"vessels.*","subscribe":[{"path":"navigation.position","period":1000}]})", SELF));
    std::vector<std::string> got = values_of(helm::signalk::deltas_to_send(client, two_vessels(), 10));
    ASSERT_EQ(got.size(), 2u); // both positions, no speed
    for (const std::string& v : got) EXPECT_NE(v.find("navigation.position="), std::string::npos) << v;
    EXPECT_TRUE(helm::signalk::take_subscription_message(
        client, R"({"context":"vessels.self","subscribe":[{"path":"navigation.speed*"}]})", SELF));
    // The position subscription still stands, but both positions were sent above and haven't
    // changed, so the newly subscribed speed comes alone.
    EXPECT_EQ(values_of(helm::signalk::deltas_to_send(client, two_vessels(), 10)),
              std::vector<std::string>{"vessels.urn: navigation.speedOverGround=5.0"});
    EXPECT_TRUE(
        helm::signalk::take_subscription_message(client, R"({"context":"*","unsubscribe":[{"path":"*"}]})", SELF));
    // Speed 9 differs from the 5.0 last sent, so a subscription left over would show up.
    // Unsubscribing is also not the same as a value going away, which would send null.
    EXPECT_TRUE(helm::signalk::deltas_to_send(client, two_vessels(9), 10).empty()) << "nothing, not even nulls";
    // Text that isn't JSON, JSON that isn't an object, and objects lacking a list or a context
    // must all return false, not throw.
    for (const char* other : {"not json", "[1,2]", R"({"context":"vessels.self"})", R"({"subscribe":[]})"})
        EXPECT_FALSE(helm::signalk::take_subscription_message(client, other, SELF)) << other;
}

// Three vessels make three deltas; with a limit of 2 the calls give 2, 1 and 0. What the limit
// holds back must stay unsent in the client's memory, or the third vessel would be lost.
TEST(SignalkStream, ALimitOfDeltasAndTheRestAtTheNextCall) {
    StreamClient client;
    helm::signalk::subscribe_by_query(client, "subscribe=all", SELF);
    Model m = two_vessels();
    m["vessels.urn:mrn:imo:mmsi:431000999"]["navigation.speedOverGround"] = {1.0, 0};
    EXPECT_EQ(helm::signalk::deltas_to_send(client, m, 2).size(), 2u);
    EXPECT_EQ(helm::signalk::deltas_to_send(client, m, 2).size(), 1u);
    EXPECT_TRUE(helm::signalk::deltas_to_send(client, m, 2).empty());
}

TEST(SignalkModel, TheLiveStateInSiUnitsWithTheAlarmsAsNotifications) {
    platform::reset_for_test();
    ais::LiveNavigation live;
    live.own.has_fix = live.own.has_course = live.own.has_speed = true;
    // 35.375 and -0.5 are exact in binary, which lets the position be compared for equality
    // further down.
    live.own.exact_lat = 35.375;
    live.own.exact_lon = -0.5; // west of Greenwich
    live.own.course = 90;
    live.own.speed = 10;
    // The anchor's longitude is given as 359.5 east, while the model is expected to report it as
    // 359.5 - 360 = -0.5.
    drop_anchor(live.anchor, 35.37f, 359.5f, 40, 30000);
    AisTarget aid;
    aid.mmsi = 992431001;
    aid.ais_class = AisClass::aid;
    live.targets.targets.push_back(aid);
    alarms::AlarmList list;
    alarms::raise_alarm(list, alarms::AlarmKind::collision, 431000123, "*** SEA BREEZE ***", 0);
    alarms::raise_alarm(list, alarms::AlarmKind::anchor, 0, "*** ANCHOR ***", 0);
    // The 2 picks the second alarm raised, the anchor's, so this must come after both calls above.
    // Its notification is then expected to lose "sound" but keep the state "alarm".
    alarms::acknowledge_alarm(list, 2);
    alarms::raise_alarm(list, alarms::AlarmKind::mob, 0, "*** MOB ***", 0);
    // Same kind as the alarm before it but with an MMSI instead of 0, which is what adds the
    // number to the notification's path.
    alarms::raise_alarm(list, alarms::AlarmKind::mob, 970123456, "*** AIS SART ***", 0);
    route::RouteSession routes;
    instruments::InstrumentStore store;
    Model m = helm::signalk::model_now({live, list, routes, store}, SELF);
    const auto& self = m[SELF];
    EXPECT_EQ(self.at("navigation.position").value, json({{"latitude", 35.375}, {"longitude", -0.5}}));
    // 10 knots are 10 * 1852 / 3600, about 5.144 m/s; the course of 90 degrees becomes pi / 2
    // radians.
    EXPECT_NEAR(self.at("navigation.speedOverGround").value.get<double>(), 10 * 1852.0 / 3600, 1e-9);
    EXPECT_NEAR(self.at("navigation.courseOverGroundTrue").value.get<double>(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(self.at("navigation.anchor.position").value["longitude"].get<double>(), -0.5, 1e-5);
    EXPECT_EQ(self.at("navigation.anchor.maxRadius").value, json(40.0));
    EXPECT_EQ(self.at("notifications.navigation.closestApproach.431000123").value["method"], json({"visual", "sound"}));
    EXPECT_EQ(self.at("notifications.navigation.anchor").value["method"], json({"visual"})) << "acknowledged";
    EXPECT_EQ(self.at("notifications.navigation.anchor").value["state"], "alarm");
    EXPECT_EQ(self.at("notifications.mob").value["state"], "emergency") << "the own ship's MOB";
    EXPECT_EQ(self.at("notifications.mob.970123456").value["state"], "emergency") << "an AIS SART's";
    EXPECT_FALSE(self.contains("navigation.courseRhumbline.nextPoint.position")) << "no route followed";
    EXPECT_FALSE(self.contains("navigation.headingTrue")) << "no heading is known";
    // The target's class puts it under "aton." instead of "vessels.".
    EXPECT_TRUE(m.contains("aton.urn:mrn:imo:mmsi:992431001"));
}

} // namespace
