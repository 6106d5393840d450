#!/usr/bin/env python3
"""orika's Signal K stream, read with python3-websocket while orika records a
capture made for it (the own ship north at 10 knots with an echo sounder and a
heading sensor, the encounter's AIS target and aid, a route followed, the
anchor dropped and weighed): the discovery, the
hello, subscribe=none|self|all and subscription messages, the deltas' values
against the capture as pynmea2 and python3-ais read it, the alarms as
notifications cleared with null, and every message against the Signal K
project's schema (@signalk/signalk-schema, run by node)."""

import json
import math
import os
import subprocess
import sys
import threading
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "live", "data"))
import ais  # noqa: E402  (python3-ais, libais)
import helm_run  # noqa: E402
import make_encounter as enc  # noqa: E402
import pynmea2  # noqa: E402
import websocket  # noqa: E402

SECONDS = 85
MPS_PER_KNOT = 1852 / 3600
SELF_PREFIX = "vessels.urn:mrn:signalk:uuid:"
TARGET = "vessels.urn:mrn:imo:mmsi:431000123"
AID = "aton.urn:mrn:imo:mmsi:993110001"
ROUTE = """<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1"><rte><name>NORTH</name>
<rtept lat="%.6f" lon="%.6f"><name>A</name></rtept>
<rtept lat="%.6f" lon="%.6f"><name>B</name></rtept>
<rtept lat="%.6f" lon="%.6f"><name>C</name></rtept>
</rte></gpx>
""" % (enc.LAT0, enc.LON0, enc.LAT0 + 0.3 / 60, enc.LON0, enc.LAT0 + 1.0 / 60, enc.LON0)
B = (enc.LAT0 + 0.3 / 60, enc.LON0)
C = (enc.LAT0 + 1.0 / 60, enc.LON0)


def depth(second):
    """The echo sounder's metres below the transducer: shoaling as the ship runs north."""
    return 20.0 - second / 10


def capture():
    """The encounter's sentences, its own ship running on for 85 seconds."""
    chunks = []
    for s in range(SECONDS):
        own_lat = enc.LAT0 + enc.KNOTS * s / 3600 / 60
        lines = [enc.rmc(s, own_lat, enc.LON0), enc.checksummed("SDDBT,12.3,f,%.2f,M,2.05,F" % depth(s), "$"),
                 enc.checksummed("HEHDT,1.5,T", "$")]
        if s == 2:
            lines += enc.static_data(431000123, "SEA BREEZE", "JD1234")
        if s == 4:
            lines += enc.aid(993110001, enc.LAT0, enc.LON0 + 1.0 / 60 / 0.8155, "DAIBA BUOY")
        if s in (6, 12, 18):
            lines += enc.position_report(431000123, own_lat + 2.0 / 60, enc.LON0, 5.0, 90.0)
        if s in (20, 25, 30):
            ahead = 2.0 - 20.0 * (s - 20) / 3600
            lines += enc.position_report(431000123, own_lat + ahead / 60, enc.LON0, 10.0, 180.0)
        chunk = "".join(lines)
        chunks.append(chunk + " " * (480 - len(chunk)))
    return "".join(chunks)


class Listener:
    """A stream client reading in a thread of its own until orika ends."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=30)
        self.messages = []  # (monotonic seconds, message)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        try:
            while True:
                text = self.socket.recv()
                if not text:
                    return
                self.messages.append((time.monotonic(), json.loads(text)))
        except (websocket.WebSocketException, OSError):
            return

    def send(self, message):
        self.socket.send(json.dumps(message))

    def deltas(self, after=0.0, before=math.inf):
        return [m for t, m in self.messages if "updates" in m and after <= t < before]


def values(deltas):
    """(context, path, value) of every value of the deltas, in order."""
    return [(d["context"], v["path"], v["value"]) for d in deltas for u in d["updates"] for v in u["values"]]


class SignalkStreamTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ws = helm_run.Workspace()
        text = cls.text = capture()
        cls.ws.write("run.nmea", text)
        cls.ws.write("data/ROUTE/NORTH.gpx", ROUTE)
        cls.fixes = [pynmea2.parse(line.strip()) for line in text.split("\r\n") if line.strip().startswith("$GPRMC")]
        cls.reports = {}
        for line in text.split("\r\n"):
            fields = line.strip().split(",")
            if fields[0] == "!AIVDM" and fields[1] == "1":
                m = ais.decode(fields[5], int(fields[6].split("*")[0]))
                cls.reports.setdefault(m["mmsi"], []).append((m["y"], m["x"]))
        script = ("key 2\nkey 2\nkey ENTER\nkey ENTER\nwait 5\nkey A\nkey ENTER\nwait 70\nkey A\nwait 5\n")
        cls.orika = helm_run.Orika(cls.ws, script, "file:" + cls.ws.path("run.nmea"), extra=["--route", "NORTH"])
        base = "ws://127.0.0.1:%d/signalk/v1/stream" % cls.orika.port
        cls.started = time.monotonic()
        cls.plain = Listener(base)
        cls.self_only = Listener(base + "?subscribe=self")
        cls.everything = Listener(base + "?subscribe=all")
        cls.none = Listener(base + "?subscribe=none")
        with urllib.request.urlopen(cls.orika.url("/signalk")) as reply:
            cls.discovery = json.loads(reply.read())
        # The client that subscribed to nothing asks for the own position, then for nothing again.
        time.sleep(20)
        cls.subscribed_at = time.monotonic()
        cls.none.send({"context": "vessels.self", "subscribe": [{"path": "navigation.position", "period": 1000}]})
        time.sleep(10)
        cls.none.send({"context": "*", "unsubscribe": [{"path": "*"}]})
        cls.unsubscribed_at = time.monotonic()
        cls.orika.wait(120)
        for listener in (cls.plain, cls.self_only, cls.everything, cls.none):
            listener.thread.join(10)
        cls.orika.stop()

    @classmethod
    def tearDownClass(cls):
        cls.ws.remove()

    def test_every_message_is_valid_signal_k(self):
        lines = [json.dumps({"kind": "discovery", "message": self.discovery})]
        for listener in (self.plain, self.self_only, self.everything, self.none):
            hello = listener.messages[0][1]
            lines.append(json.dumps({"kind": "hello", "message": hello}))
            lines += [json.dumps({"kind": "delta", "message": d}) for d in listener.deltas()]
        self.assertGreater(len(lines), 100)
        checked = subprocess.run(["node", os.path.join(os.path.dirname(__file__), "signalk_validate.js"),
                                  os.environ["SIGNALK_SCHEMA_DIR"]], input="\n".join(lines), text=True,
                                 capture_output=True)
        self.assertEqual(checked.returncode, 0, checked.stdout[-3000:] + checked.stderr[-2000:])

    def test_discovery_and_hello(self):
        v1 = self.discovery["endpoints"]["v1"]
        self.assertEqual(v1["version"], "1.7.0")
        self.assertEqual(v1["signalk-ws"], "ws://127.0.0.1:%d/signalk/v1/stream" % self.orika.port)
        hello = self.plain.messages[0][1]
        self.assertEqual((hello["name"], hello["version"], hello["roles"]), ("orika", "1.7.0", ["master", "main"]))
        self.assertTrue(hello["self"].startswith(SELF_PREFIX))
        for listener in (self.self_only, self.everything, self.none):
            self.assertEqual(listener.messages[0][1]["self"], hello["self"], "one self for every client")

    def test_self_is_the_default_and_all_adds_the_targets(self):
        own = self.plain.messages[0][1]["self"]
        for listener in (self.plain, self.self_only):
            self.assertEqual({c for c, _, _ in values(listener.deltas())}, {own})
        self.assertEqual({c for c, _, _ in values(self.everything.deltas())}, {own, TARGET, AID})

    def test_the_own_ship_in_si_units_against_the_capture(self):
        positions = [(f.latitude, f.longitude) for f in self.fixes]
        seen = 0
        for _, path, value in values(self.self_only.deltas()):
            if path == "navigation.position":
                seen += 1
                self.assertTrue(any(abs(value["latitude"] - lat) <= 1e-6 and abs(value["longitude"] - lon) <= 1e-6
                                    for lat, lon in positions), value)
            elif path == "navigation.courseOverGroundTrue":
                self.assertAlmostEqual(value, math.radians(float(self.fixes[0].true_course)), delta=1e-9)
            elif path == "navigation.speedOverGround":
                self.assertAlmostEqual(value, float(self.fixes[0].spd_over_grnd) * MPS_PER_KNOT, delta=1e-6)
        self.assertGreater(seen, SECONDS - 20, "a position for each fix")

    def test_the_targets_against_python3_ais(self):
        got = [(p, v) for c, p, v in values(self.everything.deltas()) if c == TARGET]
        names = [v["name"] for p, v in got if p == "" and "name" in v]
        self.assertIn("SEA BREEZE", names)
        reported = self.reports[431000123]
        positions = [v for p, v in got if p == "navigation.position"]
        self.assertEqual(len(positions), len(reported), "one delta a report")
        for value, (lat, lon) in zip(positions, reported):
            self.assertAlmostEqual(value["latitude"], lat, delta=1e-5)
            self.assertAlmostEqual(value["longitude"], lon, delta=1e-5)
        speeds = [v for p, v in got if p == "navigation.speedOverGround"]
        self.assertAlmostEqual(speeds[-1], 10 * MPS_PER_KNOT, delta=1e-4)
        courses = [v for p, v in got if p == "navigation.courseOverGroundTrue"]
        self.assertAlmostEqual(courses[-1], math.pi, delta=1e-6)
        aid = [v for c, p, v in values(self.everything.deltas()) if c == AID and p == "navigation.position"]
        self.assertAlmostEqual(aid[0]["latitude"], self.reports[993110001][0][0], delta=1e-5)

    def test_the_instruments_against_the_capture(self):
        got = values(self.self_only.deltas())
        sounded = [pynmea2.parse(line.strip()) for line in self.text.split("\r\n") if line.startswith("$SDDBT")]
        metres = {float(s.depth_meters) for s in sounded}
        depths = [v for _, p, v in got if p == "environment.depth.belowTransducer"]
        self.assertGreater(len(depths), SECONDS / 2)
        for value in depths:
            self.assertTrue(any(abs(value - m) < 1e-5 for m in metres), value)
        headings = [v for _, p, v in got if p == "navigation.headingTrue"]
        self.assertTrue(headings)
        for value in headings:
            self.assertAlmostEqual(value, math.radians(1.5), delta=1e-6)

    def notification(self, path):
        return [v for _, p, v in values(self.self_only.deltas()) if p == path]

    def test_alarms_are_notifications_cleared_with_null(self):
        collision = self.notification("notifications.navigation.closestApproach.431000123")
        self.assertTrue(collision, "the head-on target's alarm")
        self.assertEqual((collision[0]["state"], collision[0]["method"]), ("alarm", ["visual", "sound"]))
        self.assertIn("SEA BREEZE", collision[0]["message"])
        anchor = self.notification("notifications.navigation.anchor")
        self.assertGreaterEqual(len(anchor), 2)
        self.assertIn("ANCHOR DRAGGING", anchor[0]["message"])
        self.assertIsNone(anchor[-1], "weighed: cleared")
        arrival = self.notification("notifications.navigation.arrivalCircleEntered")
        self.assertTrue(arrival and arrival[0]["state"] == "alert" and "WAYPOINT B REACHED" in arrival[0]["message"])

    def test_the_anchor_and_the_followed_route(self):
        got = values(self.self_only.deltas())
        radius = [v for _, p, v in got if p == "navigation.anchor.maxRadius"]
        self.assertEqual(radius[0], 50)
        anchor = [v for _, p, v in got if p == "navigation.anchor.position"]
        self.assertIsNone(anchor[-1], "weighed")
        points = [v for _, p, v in got if p == "navigation.courseRhumbline.nextPoint.position"]
        for want in (B, C):
            self.assertTrue(any(abs(v["latitude"] - want[0]) < 1e-5 and abs(v["longitude"] - want[1]) < 1e-5
                                for v in points), want)
        distance = [v for _, p, v in got if p == "navigation.courseRhumbline.nextPoint.distance"]
        self.assertTrue(0 < distance[0] <= 0.3 * 1852 + 1)
        bearing = [v for _, p, v in got if p == "navigation.courseRhumbline.nextPoint.bearingTrue" and v is not None]
        self.assertTrue(all(min(v, 2 * math.pi - v) < 0.01 for v in bearing), "due north")

    def test_subscribing_from_nothing_and_unsubscribing_again(self):
        before = self.none.deltas(before=self.subscribed_at)
        self.assertEqual(before, [], "subscribe=none sends nothing")
        during = values(self.none.deltas(self.subscribed_at, self.unsubscribed_at))
        self.assertGreater(len(during), 5)
        self.assertEqual({p for _, p, _ in during}, {"navigation.position"})
        after = self.none.deltas(self.unsubscribed_at + 0.5)
        self.assertEqual(after, [], "nothing after the unsubscription")


if __name__ == "__main__":
    unittest.main(verbosity=2)
