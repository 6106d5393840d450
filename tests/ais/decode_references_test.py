"""orika --decode against two independent AIS decoders, message by message:
gpsd's reading of each capture (the .chk beside it) and Debian's python3-ais
(libais). Every disagreement must be one of KNOWN below, with its reason; a new
one, or a known one that went away, fails. And type 24 parts joined as gpsd's
gpsdecode joins them, on sequences made for it.

Run: python3 decode_references_test.py ORIKA_BINARY DATA_DIR
"""
import difflib
import functools
import json
import logging
import math
import subprocess
import sys
import tempfile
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
    ('ais-nmea-type6-fid55.log', 'libais', 1, 'only orika', {244750688, 244890266}, CHANNEL_1_2),
    ('ais-nmea-type6-fid55.log', 'libais', 3, 'only orika', {215678000, 228084000, 244670572}, CHANNEL_1_2),
    ('ais-nmea-type6-fid55.log', 'libais', 5, 'only orika', {211516500, 215678000}, CHANNEL_1_2),
    ('ais_unpack_sixbit.log', 'libais', 5, 'only orika', {244730351}, CHANNEL_1_2),
    ('ais_unpack_sixbit.log', 'libais', 24, 'shipname', {525003057},
     'six-bit character 31 is "_" (gpsd, orika, the protocol\'s table); libais reads "-"'),
]

# The fields gpsd prints that orika does not, by type. orika reads what its chart,
# target list and closest approach use: identity, navigation status, position,
# motion, names, ship type and dimensions. Not the radio's bookkeeping (repeat,
# second, raim, radio, reserved, regional, class B unit flags cs to msg22,
# assigned), the voyage (imo, ais_version, eta, draught, destination), the
# equipment (epfd, dte, vendorid, model, serial), nor an aid's kind and state
# (aid_type, off_position, virtual_aid) or a class A's turn and manoeuvre; the
# *_text fields are gpsd's words for a code. A field not listed here that gpsd
# prints and orika does not is a disagreement.
POSITION_BOOKKEEPING = {'repeat', 'accuracy', 'second', 'raim'}
CLASS_A = POSITION_BOOKKEEPING | {'radio', 'status_text', 'turn', 'maneuver'}
NOT_READ = {
    1: CLASS_A, 2: CLASS_A, 3: CLASS_A,
    5: {'repeat', 'ais_version', 'imo', 'eta', 'draught', 'destination', 'epfd', 'epfd_text', 'dte',
        'shiptype_text'},
    18: POSITION_BOOKKEEPING | {'radio', 'reserved', 'regional', 'cs', 'display', 'dsc', 'band', 'msg22'},
    19: POSITION_BOOKKEEPING | {'reserved', 'regional', 'assigned', 'epfd', 'epfd_text', 'dte', 'shiptype_text'},
    21: POSITION_BOOKKEEPING | {'regional', 'aid_type', 'aid_type_text', 'off_position', 'virtual_aid', 'epfd',
                                'epfd_text'},
    24: {'repeat', 'vendorid', 'model', 'serial', 'shiptype_text'},
}


def orika_messages(log):
    out = subprocess.run([ORIKA, '--decode', str(DATA / log)], check=True, capture_output=True, text=True).stdout
    return [m for m in map(json.loads, out.splitlines()) if m['class'] == 'AIS']


def as_gpsd_prints_type24(messages):
    """gpsd prints a type 24 only when it joins a part B to its part A; orika
    prints each part as it comes, a part B joined (with the name) when it can."""
    return [m for m in messages if m['type'] != 24 or (m['part'] == 'B' and 'shipname' in m)]


def as_libais_reads_type24(messages):
    """libais reads each part on its own: a part B without the name of its part A."""
    return [{k: v for k, v in m.items() if not (m['type'] == 24 and m['part'] == 'B' and k == 'shipname')}
            for m in messages]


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
    if m['type'] == 24:
        out['part'] = 'B'  # gpsd prints a part B joined to its part A, without the part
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


def differences(ours, theirs, every_field):
    """The fields of ours that theirs reads otherwise; with every_field, also each
    field theirs prints that ours lacks (unless NOT_READ) or prints though listed."""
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
    if every_field:
        not_read = NOT_READ[ours['type']]
        found += ['missing ' + key for key in theirs if key not in ours and key not in not_read]
        found += ['printed though not read: ' + key for key in ours if key in not_read]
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
                for field in differences(a, b, reference == 'gpsd'):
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
            found.update(disagreements(log, 'gpsd', as_gpsd_prints_type24(ours), gpsd_messages(log)))
            found.update(disagreements(log, 'libais', as_libais_reads_type24(ours), libais_messages(log)))
        expected = {}
        for *key, mmsis, _ in KNOWN:
            expected.setdefault(tuple(key), set()).update(mmsis)
        self.assertEqual(found, expected)

    def test_type24_parts_are_joined_as_gpsdecode_joins_them(self):
        a, b = type24_part_a, type24_part_b
        others = [a(211000100 + i, 'OTHER %d' % i) for i in range(9)]
        cases = {
            'a part B joined once': [a(1, 'ONE'), b(1), b(1)],
            'a part B alone': [b(1)],
            'the last 8 parts A kept': others[:8] + [b(211000100)],
            'the 9th part A over the first': others + [b(211000100)],
            'kept in turn, a part A given up is not refilled': others[:8] + [b(211000101), a(1, 'NINTH'), b(211000100)],
            'two parts A of one MMSI': [a(1, 'FIRST'), a(1, 'SECOND'), b(1), b(1)],
            'the first in the table': others[:7] + [a(1, 'EIGHTH'), a(1, 'OVER FIRST'), b(1)],
        }
        for title, sentences in cases.items():
            with self.subTest(title), tempfile.NamedTemporaryFile('w', suffix='.log') as capture:
                capture.write(''.join(s + '\r\n' for s in sentences))
                capture.flush()
                out = subprocess.run([ORIKA, '--decode', capture.name], check=True, capture_output=True, text=True)
                ours = [(m['mmsi'], m['shipname']) for m in map(json.loads, out.stdout.splitlines())
                        if m['part'] == 'B' and 'shipname' in m]
                out = subprocess.run(['gpsdecode', '-j'], input=open(capture.name).read(), check=True,
                                     capture_output=True, text=True)
                theirs = [(m['mmsi'], m['shipname']) for m in map(json.loads, out.stdout.splitlines())]
                self.assertEqual(ours, theirs)


def vdm_sentence(bits):
    """An !AIVDM sentence of one fragment carrying bits ('0' and '1')."""
    fill = -len(bits) % 6
    bits += '0' * fill
    values = [int(bits[i:i + 6], 2) for i in range(0, len(bits), 6)]
    body = 'AIVDM,1,1,,A,%s,%d' % (''.join(chr(v + 48 if v < 40 else v + 56) for v in values), fill)
    return '!%s*%02X' % (body, functools.reduce(lambda sum, c: sum ^ ord(c), body, 0))


def six_bit_text(text, chars):
    return ''.join(format(ord(c) & 63, '06b') for c in text.ljust(chars, '@'))


def type24_part_a(mmsi, name):
    return vdm_sentence(format(24, '06b') + '00' + format(mmsi, '030b') + '00' + six_bit_text(name, 20) + '0' * 8)


def type24_part_b(mmsi):
    """Ship type 37, call sign JD1234, no dimensions."""
    return vdm_sentence(format(24, '06b') + '00' + format(mmsi, '030b') + '01' + format(37, '08b') + '0' * 42 +
                        six_bit_text('JD1234', 7) + '0' * 36)


if __name__ == '__main__':
    ORIKA, DATA = sys.argv[1], Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
