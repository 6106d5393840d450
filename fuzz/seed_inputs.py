#!/usr/bin/env python3
"""Cuts the real receiver captures and chart files into inputs for one fuzz target.

usage: seed_inputs.py TARGET OUT_DIR

Writes numbered inputs into OUT_DIR, each within the target's input length
(fuzz/run.sh's max_len) and laid out as the target reads its input; fuzz/run.sh
--seed merges them into the target's corpus, keeping those that add coverage.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CAPTURES = sorted((ROOT / "tests/gps/data/logs").glob("*.log")) + [ROOT / "tests/gps/data/rmc_real.txt"]
COAST_FILES = sorted((ROOT / "data/COAST").glob("*.CT3"))
LIGHT_FILES = sorted((ROOT / "data/LIGHT").glob("*.LT3"))
AIS_CAPTURES = sorted((ROOT / "tests/ais/data").glob("*.log"))
GPX_FILES = sorted((ROOT / "tests/route/data").glob("*.gpx"))
RMC = re.compile(rb"^\$..RMC,(\d{6})(?:\.\d*)?,[AV],(\d{4}\.\d+),([NS]),(\d{5}\.\d+),([EW]),([\d.]*),([\d.]*),")


def whole_lines(data, limit):
    """Pieces of data of at most limit bytes, each cut after a line feed where one is near."""
    pieces, start = [], 0
    while start < len(data):
        end = min(start + limit, len(data))
        if end < len(data):
            cut = data.rfind(b"\n", start, end)
            if cut > start:
                end = cut + 1
        pieces.append(data[start:end])
        start = end
    return pieces


def spread_pieces(data, limit, count):
    """count pieces of at most limit bytes spread evenly over data, each from a line start."""
    pieces = []
    for i in range(count):
        start = len(data) * i // count
        if start:
            start = data.find(b"\n", start) + 1
            if start == 0:
                break
        end = start + limit
        cut = data.rfind(b"\n", start, end)
        pieces.append(data[start:cut + 1 if cut > start and end < len(data) else end])
    return pieces


def nmea_inputs():
    # Two control bytes (the sizes of the pieces the bytes are handed over in, see
    # tests/gps/nmea_fuzz.cpp), then the bytes as received.
    n = 0
    for capture in CAPTURES:
        for piece in whole_lines(capture.read_bytes(), 510):
            yield bytes([(n * 37) % 256, (n * 11) % 100]) + piece
            n += 1


def receive_path_inputs():
    # Two control bytes (how often the port is reopened and how long it stays closed,
    # see tests/gps/receive_path_fuzz.cpp), then the capture: a few lines, and longer pieces.
    n = 0
    for capture in CAPTURES:
        data = capture.read_bytes()
        for piece in whole_lines(data, 400)[:8] + whole_lines(data, 4094):
            yield bytes([n % 4, (n // 4) % 4]) + piece
            n += 1


def chart_files_inputs():
    # One control byte (regional or deep view), then the file.
    for n, chart in enumerate(COAST_FILES):
        for i, piece in enumerate(spread_pieces(chart.read_bytes(), 2047, 24)):
            yield bytes([(n + i) & 1]) + piece
    for n, lights in enumerate(LIGHT_FILES):
        yield bytes([n & 1]) + lights.read_bytes()[:2047]


def rmc_fields():
    for capture in CAPTURES:
        for line in capture.read_bytes().splitlines():
            match = RMC.match(line)
            if match:
                yield match.groups()


def log_line(fields, first):
    time, lat, ns, lon, ew, speed, course = fields
    clock = b"%s:%s:%s" % (time[0:2], time[2:4], time[4:6])
    position = b"%07.2f,%s %08.2f,%s" % (float(lat), ns, float(lon), ew)
    if first:
        return clock + b" " + position + b" NONE NONE\r\n"
    return clock + b" " + position + b" %05.1f %04.1f\r\n" % (float(course or 0), float(speed or 0))


def log_reader_inputs():
    # Track logs as the recorder writes them, made from the captures' fixes.
    fields = list(rmc_fields())
    for start in range(0, len(fields), 40):
        chunk = fields[start:start + 40]
        yield b"".join(log_line(f, i == 0) for i, f in enumerate(chunk))


def degrees(text, hemisphere, degree_digits):
    value = int(text[:degree_digits]) + float(text[degree_digits:]) / 60
    return -value if hemisphere in (b"S", b"W") else value


def gpx_reader_inputs():
    # The route files of the tests, and GPX tracks made from the captures' fixes.
    for gpx in GPX_FILES:
        yield gpx.read_bytes()
    fields = list(rmc_fields())
    for start in range(0, len(fields), 25):
        points = b"".join(
            b'<trkpt lat="%.6f" lon="%.6f"><time>2024-05-01T%s:%s:%sZ</time></trkpt>\n'
            % (degrees(f[1], f[2], 2), degrees(f[3], f[4], 3), f[0][0:2], f[0][2:4], f[0][4:6])
            for f in fields[start:start + 25])
        yield (b'<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="seed">\n'
               b"<trk><name>capture</name><trkseg>\n" + points + b"</trkseg></trk>\n</gpx>\n")


def ais_inputs():
    # One control byte (the clock's step per line, in tenths of a second), then received lines.
    n = 0
    for capture in AIS_CAPTURES:
        for piece in whole_lines(capture.read_bytes(), 4095):
            yield bytes([(n * 7) % 256]) + piece
            n += 1


def decimal_text_inputs():
    seen = set()
    for fields in rmc_fields():
        for text in (fields[1], fields[3], fields[5], fields[6]):
            if text and text not in seen:
                seen.add(text)
                yield text


def main():
    target, out = sys.argv[1], pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    inputs = {
        "nmea": nmea_inputs,
        "receive_path": receive_path_inputs,
        "chart_files": chart_files_inputs,
        "log_reader": log_reader_inputs,
        "decimal_text": decimal_text_inputs,
        "gpx_reader": gpx_reader_inputs,
        "ais": ais_inputs,
    }
    if target not in inputs:
        sys.exit(f"seed_inputs.py: no seeds for {target}")
    for n, data in enumerate(inputs[target]()):
        (out / f"seed{n:05d}").write_bytes(data)


if __name__ == "__main__":
    main()
