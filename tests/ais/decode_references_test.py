"""orika --decode against two independent AIS decoders, message by message:
gpsd's reading of each capture (the .chk beside it) and Debian's python3-ais
(libais). Every disagreement must be one of KNOWN below, with its reason; a new
one, or a known one that went away, fails.

Run: python3 decode_references_test.py ORIKA_BINARY DATA_DIR
"""
import difflib
import json
import logging
import math
import subprocess
import sys
import unittest
from pathlib import Path

import ais.nmea_queue

# libais logs each message it cannot decode (types 6 and 8 among them).
logging.getLogger('libais').setLevel(logging.CRITICAL)

ORIKA = DATA = None
READ_TYPES = {1, 2, 3, 5, 18, 19, 21, 24}
LOGS = ['ais-nmea.log', 'ais-18-27.log', 'ais_unpack_sixbit.log', 'ais-nmea-type6-fid55.log']

# (log, reference, type, what differs, the MMSIs it happens to, why).
TYPE24_PART_A_162_BITS = 'part A of 162 bits (160 and a stray character): orika and gpsd read it, libais only 160 or 168'
CHANNEL_1_2 = 'sentences on channel "1" or "2": libais reads only channels A and B'
KNOWN = [
    ('ais-18-27.log', 'libais', 24, 'only orika', {
        230024660, 230044260, 230055040, 230061040, 230086910, 230087600, 230108270, 230108590, 230108610,
        230111070, 230111690, 230112370, 230113760, 230145000, 230169030, 230184000, 230252000, 230289000,
        230290000, 230291000, 230298000, 230361000, 230938640, 230941940, 230955000, 230985490, 230987940,
        230991880, 230994270, 230998670, 276504000, 276829000, 310556000}, TYPE24_PART_A_162_BITS),
    ('ais-nmea-type6-fid55.log', 'libais', 24, 'only orika', {512000465}, TYPE24_PART_A_162_BITS),
    ('ais-nmea-type6-fid55.log', 'libais', 1, 'only orika', {247092500},
     'a position report of 204 bits (168 expected): gpsd and orika read it, libais drops it'),
    ('ais-nmea-type6-fid55.log', 'gpsd', 24, 'only orika', {244770168},
     'part B 640 lines after its part A, with 19 other parts A between: gpsd keeps the last 8'),
    ('ais-nmea-type6-fid55.log', 'libais', 1, 'only orika', {244750688, 244890266}, CHANNEL_1_2),
    ('ais-nmea-type6-fid55.log', 'libais', 3, 'only orika', {215678000, 228084000, 244670572}, CHANNEL_1_2),
    ('ais-nmea-type6-fid55.log', 'libais', 5, 'only orika', {211516500, 215678000}, CHANNEL_1_2),
    ('ais_unpack_sixbit.log', 'libais', 5, 'only orika', {244730351}, CHANNEL_1_2),
    ('ais_unpack_sixbit.log', 'libais', 24, 'shipname', {525003057},
     'six-bit character 31 is "_" (gpsd, orika, the protocol\'s table); libais reads "-"'),
]


def orika_messages(log):
    out = subprocess.run([ORIKA, '--decode', str(DATA / log)], check=True, capture_output=True, text=True).stdout
    return [m for m in map(json.loads, out.splitlines()) if m['class'] == 'AIS']


def as_gpsd_merges_type24(messages):
    """gpsd reports a type 24 only when part B follows a part A of the same MMSI,
    as one object with both; orika reports each part as it comes."""
    names, merged = {}, []
    for m in messages:
        if m['type'] != 24:
            merged.append(m)
        elif m['part'] == 'A':
            names[m['mmsi']] = m['shipname']
        elif m['mmsi'] in names:
            b = {k: v for k, v in m.items() if k != 'part'}
            b['shipname'] = names.pop(m['mmsi'])
            merged.append(b)
    return merged


def gpsd_messages(log):
    """The first reading of each message: the object right after its sentence
    (gpsd repeats the last one after other sentences)."""
    found, previous = [], ''
    for line in (DATA / (log + '.chk')).read_text(encoding='utf-8', errors='replace').splitlines():
        if line.startswith('{"class":"AIS"') and previous.startswith('!'):
            m = json.loads(line)
            if m['type'] in READ_TYPES:
                found.append(scaled_gpsd(m))
        if line:
            previous = line
    return found


def scaled_gpsd(m):
    out = dict(m)
    for key in ('lat', 'lon'):
        if key in m:
            out[key] = m[key] / 600000.0
    if 'speed' in m:
        out['speed'] = 'nan' if m['type'] <= 3 and m['speed'] == 1023 else m['speed'] / 10.0
    if 'course' in m:
        out['course'] = m['course'] / 10.0
    return out


def text(value):
    return value.split('@')[0].rstrip()


def libais_messages(log):
    queue = ais.nmea_queue.NmeaQueue()
    found = []
    for line in (DATA / log).read_text(encoding='latin-1').splitlines():
        queue.put(line)
        while queue.qsize():
            entry = queue.get()
            d = entry.get('decoded')
            if 'matches' in entry and d and d.get('id') in READ_TYPES:
                found.append(from_libais(d))
    return found


def from_libais(d):
    m = {'type': d['id'], 'mmsi': d['mmsi']}
    names = {'nav_status': 'status', 'x': 'lon', 'y': 'lat', 'cog': 'course', 'true_heading': 'heading',
             'type_and_cargo': 'shiptype', 'dim_a': 'to_bow', 'dim_b': 'to_stern', 'dim_c': 'to_port',
             'dim_d': 'to_starboard'}
    for theirs, ours in names.items():
        if theirs in d:
            m[ours] = d[theirs]
    if 'sog' in d:
        m['speed'] = 'nan' if d['id'] <= 3 and d['sog'] > 102.25 else d['sog']
    if 'callsign' in d:
        m['callsign'] = text(d['callsign'])
    if 'name' in d:
        m['name' if d['id'] == 21 else 'shipname'] = text(d['name']) + text(d.get('name_ext', ''))
    if 'part_num' in d:
        m['part'] = 'AB'[d['part_num']]
    return m


def differences(ours, theirs):
    """The fields of ours that theirs reads otherwise."""
    found = []
    for key, value in ours.items():
        if key in ('class', 'scaled', 'part'):
            continue
        other = theirs.get(key)
        if isinstance(value, float) and isinstance(other, (int, float)):
            same = math.isclose(value, other, abs_tol=1e-6 if key in ('lat', 'lon') else 0.05)
        else:
            same = value == other
        if not same:
            found.append(key)
    return found


def disagreements(log, reference, ours, theirs):
    """Each message one side has and the other not, and each field read otherwise."""
    found = {}

    def add(m, what):
        found.setdefault((log, reference, m['type'], what), set()).add(m['mmsi'])

    key = lambda m: (m['type'], m['mmsi'], m.get('part'))
    matcher = difflib.SequenceMatcher(None, [key(m) for m in ours], [key(m) for m in theirs], autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op == 'equal':
            for a, b in zip(ours[i1:i2], theirs[j1:j2]):
                for field in differences(a, b):
                    add(a, field)
            continue
        for m in ours[i1:i2]:
            add(m, 'only orika')
        for m in theirs[j1:j2]:
            add(m, 'only ' + reference)
    return found


class DecodeAgainstReferences(unittest.TestCase):
    maxDiff = None

    def test_every_message_agrees_or_is_known(self):
        found = {}
        for log in LOGS:
            ours = orika_messages(log)
            self.assertTrue(ours, log)
            found.update(disagreements(log, 'gpsd', as_gpsd_merges_type24(ours), gpsd_messages(log)))
            found.update(disagreements(log, 'libais', ours, libais_messages(log)))
        expected = {}
        for *key, mmsis, _ in KNOWN:
            expected.setdefault(tuple(key), set()).update(mmsis)
        self.assertEqual(found, expected)


if __name__ == '__main__':
    ORIKA, DATA = sys.argv[1], Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
