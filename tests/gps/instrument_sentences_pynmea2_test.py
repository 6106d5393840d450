#!/usr/bin/python3
"""The instruments' sentences as orika reads them against Debian's pynmea2, an
independent parser: every such sentence of the real captures and of the
hand-made file with every form of their fields.

  instrument_sentences_pynmea2_test.py READER FILE...

READER is the test program that prints orika's reading of each line. Each
value pynmea2's fields give (in orika's units, by the definitions of the
units) must equal orika's, each one orika leaves unknown must be unknown; a
sentence pynmea2 refuses (a wrong checksum) orika refuses too. Where the two
disagree on purpose, DISAGREEMENTS says why; each of them must occur.
"""
import datetime
import json
import math
import re
import subprocess
import sys
import tempfile

import pynmea2

TYPES = "GGA|GSA|VTG|HDT|HDG|HDM|DBT|DPT|MWV|VHW|MTW|ZDA"
# As the receive path hands a line over: ended by a CR or an LF, from its last "$"
# (a "$" begins a new sentence), printable, at most 127 characters.
LINE = re.compile(r"^\$[A-Z]{2}(%s),[\x20-\x7e]*$" % TYPES)

KT_PER_KMH = 1000 / 1852
KT_PER_MS = 3600 / 1852
KT_PER_MPH = 1609.344 / 1852


def number(v):
    """A field as a number, or None (pynmea2 gives text, Decimal or int)."""
    if v is None or v == "":
        return None
    try:
        return float(v)
    except (ValueError, TypeError):
        return None


def field(msg, name):
    try:
        return getattr(msg, name)
    except (ValueError, TypeError, AttributeError):
        return None  # pynmea2 converts on access and raises on text it cannot


def first(*values):
    return next((v for v in values if v is not None), None)


def scaled(v, factor):
    return None if v is None else v * factor


def reading(msg):
    """The store's quantities from pynmea2's fields; None: not taken."""
    t = msg.sentence_type
    f = lambda name: number(field(msg, name))
    if t == "GGA":
        return {"fix_quality": f("gps_qual"), "satellites_used": f("num_sats"), "hdop": f("horizontal_dil")}
    if t == "GSA":
        return {"fix_mode": f("mode_fix_type"), "pdop": f("pdop"), "hdop": f("hdop"), "vdop": f("vdop")}
    if t == "VTG":
        if msg.faa_mode == "N":
            return None
        return {"cog_true_deg": f("true_track"), "cog_magnetic_deg": f("mag_track"),
                "sog_kt": first(f("spd_over_grnd_kts"), scaled(f("spd_over_grnd_kmph"), KT_PER_KMH))}
    if t == "HDT":
        return {"heading_true_deg": f("heading")}
    if t == "HDM":
        return {"heading_magnetic_deg": f("heading")}
    if t == "HDG":
        sign = {"E": 1, "W": -1}
        deviation = f("deviation")
        deviation = None if deviation is None or msg.dev_dir not in sign else deviation * sign[msg.dev_dir]
        variation = f("variation")
        variation = None if variation is None or msg.var_dir not in sign else variation * sign[msg.var_dir]
        heading = f("heading")
        magnetic = heading if heading is None or deviation is None else (heading + deviation) % 360
        return {"heading_magnetic_deg": magnetic, "magnetic_deviation_deg": deviation,
                "magnetic_variation_deg": variation}
    if t == "DBT":
        return {"depth_below_transducer_m": first(f("depth_meters"), scaled(f("depth_feet"), 0.3048),
                                                  scaled(f("depth_fathoms"), 1.8288))}
    if t == "DPT":
        return {"depth_below_transducer_m": f("depth"), "transducer_offset_m": f("offset")}
    if t == "MWV":
        if msg.status != "A" or msg.reference not in ("R", "T"):
            return None
        kind = "apparent" if msg.reference == "R" else "true"
        factor = {"N": 1, "K": KT_PER_KMH, "M": KT_PER_MS, "S": KT_PER_MPH}.get(msg.wind_speed_units)
        speed = f("wind_speed")
        return {kind + "_wind_angle_deg": f("wind_angle"),
                kind + "_wind_speed_kt": None if factor is None else scaled(speed, factor)}
    if t == "VHW":
        return {"water_speed_kt": first(f("water_speed_knots"), scaled(f("water_speed_km"), KT_PER_KMH))}
    if t == "MTW":
        return {"water_temperature_c": f("temperature")}
    if t == "ZDA":
        try:
            when = datetime.datetime.combine(datetime.date(msg.year, msg.month, msg.day), msg.timestamp,
                                             tzinfo=datetime.timezone.utc)
            return {"utc_ms": round(when.timestamp() * 1000)}
        except (ValueError, TypeError, AttributeError):
            return {"utc_ms": None}
    raise AssertionError(t)


def parse(line):
    try:
        return pynmea2.parse(line)
    except (pynmea2.ChecksumError, pynmea2.ParseError):
        return None


def field_text(line, n):
    fields = line.split("*")[0].split(",")
    return fields[n] if n < len(fields) else ""


def sentence_type(line):
    return line[3:6]


# Each disagreement: (what, why, does it explain this difference?). A difference
# is (line, quantity, orika's value, pynmea2's value), None for unknown.
DISAGREEMENTS = [
    ("a number whose unit letter is another unit's",
     "orika takes a number only with its own unit letter (or none), so a sentence of "
     "an older layout or with units swapped gives no wrong value; pynmea2 reads the "
     "number whatever the letter",
     lambda line, q, ours, theirs: ours is None and any(
         field_text(line, n + 1) not in ("", unit) for n, unit in
         {"VTG": [(1, "T"), (3, "M"), (5, "N"), (7, "K")], "HDT": [(1, "T")], "HDM": [(1, "M")],
          "DBT": [(1, "f"), (3, "M"), (5, "F")], "MTW": [(1, "C")]}.get(sentence_type(line), [])
         if field_text(line, n) != "")),
    ("a sentence without a checksum that lacks fields",
     "orika takes a sentence without a checksum only when every field of its layout "
     "is there (a line cut short may have lost digits of its last field); pynmea2 "
     "reads what there is",
     lambda line, q, ours, theirs: "*" not in line and ours is None),
    ("a depth with a minus sign",
     "a depth below the transducer is never negative, so orika reads no sign there "
     "(the offset may have one); pynmea2 reads any number",
     lambda line, q, ours, theirs: q == "depth_below_transducer_m" and field_text(line, 1).startswith("-")),
    ("a ZDA year of two digits",
     "orika takes a ZDA date only with its four-digit year; pynmea2 takes 02 as the year 2",
     lambda line, q, ours, theirs: q == "utc_ms" and len(field_text(line, 4)) != 4),
]


def close(a, b):
    if a is None or b is None:
        return a is None and b is None
    return math.isclose(a, b, rel_tol=1e-6, abs_tol=1e-6)


def main():
    reader, files = sys.argv[1], sys.argv[2:]
    lines = []
    for path in files:
        with open(path, "rb") as f:
            for raw in re.split(rb"[\r\n]", f.read()):  # a CR, an LF or both end a sentence
                text = raw.decode("latin-1")
                text = text[text.rfind("$"):] if "$" in text else ""
                if LINE.match(text) and len(text) <= 127:
                    lines.append(text)
    with tempfile.NamedTemporaryFile("w", suffix=".nmea", newline="") as tmp:
        tmp.write("".join(l + "\n" for l in lines))
        tmp.flush()
        out = subprocess.run([reader, tmp.name], check=True, capture_output=True, text=True).stdout
    ours_all = [json.loads(l) for l in out.splitlines()]
    assert len(ours_all) == len(lines), (len(ours_all), len(lines))

    unexplained, seen = [], set()
    compared = 0
    for line, ours in zip(lines, ours_all):
        msg = parse(line)
        theirs = None if msg is None else reading(msg)
        if theirs is None:
            if not ours.get("refused") and ours["values"]:
                unexplained.append((line, "-", "taken", "refused"))
            continue
        compared += 1
        for q in sorted(set(theirs) | set(ours["values"])):
            a, b = ours["values"].get(q), theirs.get(q)
            if close(a, b):
                continue
            why = next((i for i, d in enumerate(DISAGREEMENTS) if d[2](line, q, a, b)), None)
            if why is None:
                unexplained.append((line, q, a, b))
            else:
                seen.add(why)
    print("%d sentences, %d read by pynmea2 and compared" % (len(lines), compared))
    print("| disagreement | reason |\n|---|---|")
    for i in sorted(seen):
        print("| %s | %s |" % DISAGREEMENTS[i][:2])
    for u in unexplained:
        print("UNEXPLAINED: %s  %s: orika %s, pynmea2 %s" % u)
    never = [DISAGREEMENTS[i][0] for i in range(len(DISAGREEMENTS)) if i not in seen]
    for n in never:
        print("NEVER MET: %s" % n)
    return 1 if unexplained or never else 0


if __name__ == "__main__":
    sys.exit(main())
