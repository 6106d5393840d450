#!/usr/bin/env python3
"""The recording scenario's capture read by Debian's python3-ais (libais), a
decoder independent of orika's: every AIS message in it says what the scenario
relies on, and every sentence's checksum holds."""
import logging
import sys
import unittest
from functools import reduce
from pathlib import Path

import ais.nmea_queue

logging.getLogger('libais').setLevel(logging.CRITICAL)
CAPTURE = Path(__file__).parent / 'data' / 'encounter.nmea'
LAT0, LON0 = 35 + 22.5 / 60, 139 + 50.0 / 60


def lines():
    return [line.strip() for line in CAPTURE.read_text(encoding='ascii').splitlines() if line.strip()]


def decoded():
    queue = ais.nmea_queue.NmeaQueue()
    found = []
    for line in lines():
        queue.put(line)
        while queue.qsize():
            d = queue.get().get('decoded')
            if d:
                found.append(d)
    return found


class EncounterCapture(unittest.TestCase):
    def test_every_checksum_holds(self):
        for line in lines():
            body, _, given = line[1:].partition('*')
            self.assertEqual(reduce(lambda a, c: a ^ ord(c), body, 0), int(given, 16), line)

    def test_the_target_crosses_then_comes_head_on_and_the_aid_stands_east(self):
        messages = decoded()
        static = [d for d in messages if d['id'] == 5]
        self.assertEqual([(d['mmsi'], d['name'].split('@')[0].rstrip(), d['callsign'].split('@')[0].rstrip())
                          for d in static], [(431000123, 'SEA BREEZE', 'JD1234')])
        aids = [d for d in messages if d['id'] == 21]
        self.assertEqual(len(aids), 1)
        self.assertEqual(aids[0]['mmsi'], 993110001)
        self.assertAlmostEqual(aids[0]['y'], LAT0, places=5)
        reports = [(d['sog'], d['cog'], d['nav_status']) for d in messages if d['id'] == 1]
        self.assertEqual(reports, [(5.0, 90.0, 0)] * 3 + [(10.0, 180.0, 0)] * 3)
        for d in (d for d in messages if d['id'] == 1):
            self.assertEqual(d['mmsi'], 431000123)
            self.assertAlmostEqual(d['x'], LON0, places=5)
            # About 2 miles north of the own ship's track.
            self.assertTrue(LAT0 + 1.9 / 60 < d['y'] < LAT0 + 2.2 / 60, d['y'])


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
