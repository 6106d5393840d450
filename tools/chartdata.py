"""Shared pieces of the chart data tools: the region table, chart bounds,
the packed degree-minute text of the chart files, the line and light file
writers and a nearest-shoreline lookup.

Pure standard library, so that it runs with any python3.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

# The eight built-in regions: file stem, centre (packed DDD.MM, as the
# program's region table holds them) and range (half the north-south extent,
# in minutes of latitude).
REGIONS = [
    # (number, stem, lon_center, lat_center, range_minutes)
    (1, "KANTOH", 139.1, 34.45, 60),
    (2, "TOKYOWAN", 139.5, 35.24, 18),
    (3, "TOKYO_N", 139.532, 35.334, 8),
    (4, "TOKYO_M", 139.45, 35.2, 8),
    (5, "TOKYO_S", 139.45, 35.05, 8),
    (6, "NJAPAN", 142.0, 43.0, 180),
    (7, "EJAPAN", 140.5, 38.3, 180),
    (8, "WJAPAN", 132.35, 33.0, 180),
]

# The chart window is 464 x 425 pixels; at the centre latitude one pixel spans
# the same distance east-west as north-south.
ASPECT = 464.0 / 425.0

# Byte limits of the program's readers.
CT3_LINE_MAX = 59       # one line of a coast or additional line file, CR LF included
CT3_FIELD_MAX = 13      # each field; the last one includes the CR LF
LT3_RECORD_MAX = 76
LT3_COUNT_MAX = 69
LT3_FIELD_MAX = (7, 39, 9, 9, 7, 5, 5)   # code, name, lat, lon, detail1..3 (last incl. CR LF)
BREAK_RECORD = "99,0"   # any latitude above 89 degrees ends a polyline

EARTH_RADIUS_M = 6371008.8

# In hundredths of a degree: 1e-5 degrees, about a metre.
EDGE_SLACK = 1e-3


def dmm_to_degrees(x):
    """Packed DDD.MM value to decimal degrees, as the program reads it."""
    t = math.trunc(x)
    return t + (x - t) * 100.0 / 60.0


def format_dmm(value, minute_decimals):
    """Decimal degrees to packed DDD.MM text.

    Rounding is done on whole units of the last minute decimal, so the
    minutes can never come out as 60 (59.99996' becomes the next degree).
    """
    scale = 10 ** minute_decimals
    units = round(abs(value) * 60 * scale)
    deg, minute_units = divmod(units, 60 * scale)
    sign = "-" if value < 0 and units else ""
    return "%s%d.%0*d" % (sign, deg, 2 + minute_decimals, minute_units)


class Region:
    def __init__(self, number, stem, lon_dmm, lat_dmm, range_minutes):
        self.number = number
        self.stem = stem
        self.lon_center = dmm_to_degrees(lon_dmm)
        self.lat_center = dmm_to_degrees(lat_dmm)
        self.range = range_minutes / 60.0
        half_width = self.range * ASPECT / math.cos(math.radians(self.lat_center))
        self.south = self.lat_center - self.range
        self.north = self.lat_center + self.range
        self.west = self.lon_center - half_width
        self.east = self.lon_center + half_width

    def chart_box(self):
        return (self.west, self.east, self.south, self.north)

    def margin_box(self):
        """The chart with one chart width and height added on every side,
        widened outward to whole hundredths of a degree. A bound within
        EDGE_SLACK of a hundredth is that hundredth: 37.75 stays 37.75 although
        its double times 100 is a hair above 3775, and the program's floats
        give the same box."""
        w = self.east - self.west
        h = self.north - self.south
        return (math.floor((self.west - w) * 100 + EDGE_SLACK) / 100,
                math.ceil((self.east + w) * 100 - EDGE_SLACK) / 100,
                math.floor((self.south - h) * 100 + EDGE_SLACK) / 100,
                math.ceil((self.north + h) * 100 - EDGE_SLACK) / 100)

    @property
    def coast_name(self):
        return self.stem + ".CT3"

    @property
    def light_name(self):
        return self.stem + ".LT3"


def regions():
    return [Region(*r) for r in REGIONS]


def in_box(lat, lon, box):
    west, east, south, north = box
    return west <= lon <= east and south <= lat <= north


# ---------------------------------------------------------------- line files

def ct3_point_line(lat, lon):
    """One point record; minutes to 1/10000, finer than the reader's floats keep."""
    return "%s,%s" % (format_dmm(lat, 4), format_dmm(lon, 4))


def ct3_lines(polylines):
    """Text lines (without terminator) of a line file: points, and a break
    record between polylines. Repeated points are dropped, since they only
    draw nothing; polylines left with fewer than two points are dropped."""
    out = []
    for poly in polylines:
        lines = []
        for lat, lon in poly:
            text = ct3_point_line(lat, lon)
            if not lines or lines[-1] != text:
                lines.append(text)
        if len(lines) < 2:
            continue
        if out:
            out.append(BREAK_RECORD)
        out.extend(lines)
    return out


def check_ct3_line(line):
    """Problems of one line (terminator excluded) against the reader's limits."""
    problems = []
    if len(line) + 2 > CT3_LINE_MAX:
        problems.append("line longer than %d bytes" % CT3_LINE_MAX)
    fields = [f for f in line.split(",") if f]
    if len(fields) >= 1 and len(fields[0]) > CT3_FIELD_MAX:
        problems.append("latitude field longer than %d characters" % CT3_FIELD_MAX)
    if len(fields) >= 2 and len(fields[1]) + 2 > CT3_FIELD_MAX:
        problems.append("longitude field longer than %d characters with CR LF" % CT3_FIELD_MAX)
    return problems


def read_ct3(path):
    """Polylines of a line file as lists of (lat, lon) decimal degrees."""
    polylines = []
    current = []
    with open(path, "rb") as f:
        for raw in f:
            fields = [x for x in raw.decode("ascii").strip().split(",") if x]
            lat = dmm_to_degrees(float(fields[0])) if fields else 0.0
            lon = dmm_to_degrees(float(fields[1])) if len(fields) > 1 else 0.0
            if lat > 89.0:
                if current:
                    polylines.append(current)
                current = []
                continue
            current.append((lat, lon))
    if current:
        polylines.append(current)
    return polylines


# ---------------------------------------------------------------- light files

def lt3_record(code, name, lat, lon, detail1, detail2, detail3):
    """One light record as bytes (CR LF included); raises ValueError when a
    field does not fit the reader's buffers or would split the record."""
    texts = [code, name, format_dmm(lat, 3), format_dmm(lon, 3), detail1, detail2, detail3]
    labels = ("code", "name", "latitude", "longitude", "detail1", "detail2", "detail3")
    encoded = []
    for i, (label, text, limit) in enumerate(zip(labels, texts, LT3_FIELD_MAX)):
        if not text:
            # The reader skips empty fields, which would shift the rest.
            raise ValueError("%s is empty" % label)
        if "," in text or "\r" in text or "\n" in text:
            raise ValueError("%s %r holds a comma or line break" % (label, text))
        try:
            data = text.encode("cp932")
        except UnicodeEncodeError:
            raise ValueError("%s %r has characters outside Shift-JIS" % (label, text))
        length = len(data) + (2 if i == 6 else 0)
        if length > limit:
            raise ValueError("%s %r is %d bytes, at most %d%s" % (
                label, text, length, limit, " with CR LF" if i == 6 else ""))
        encoded.append(data)
    record = b",".join(encoded) + b"\r\n"
    if len(record) > LT3_RECORD_MAX:
        raise ValueError("record is %d bytes, at most %d" % (len(record), LT3_RECORD_MAX))
    return record


def lt3_file(records):
    """Whole light file from record bytes: the count line first."""
    return ("%d\r\n" % len(records)).encode("ascii") + b"".join(records)


def read_lt3(path):
    """Records of a light file: (code, name, lat, lon, d1, d2, d3), with lat
    and lon in decimal degrees and the texts decoded from Shift-JIS."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    count = int(lines[0].strip().split(b",")[0])
    records = []
    for raw in lines[1:1 + count]:
        fields = [x for x in raw.rstrip(b"\r").split(b",") if x]
        code, name, lat, lon, d1, d2, d3 = (fields + [b""] * 7)[:7]
        records.append((code.decode("cp932"), name.decode("cp932"),
                        dmm_to_degrees(float(lat)), dmm_to_degrees(float(lon)),
                        d1.decode("cp932"), d2.decode("cp932"), d3.decode("cp932")))
    return records


# ---------------------------------------------------------------- output

def write_atomic(path, data):
    """Write bytes to path through a temporary file in the same directory, so
    that a failure never leaves a half-written chart file behind."""
    directory = os.path.dirname(os.path.abspath(path))
    os.makedirs(directory, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=directory)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


# ---------------------------------------------------------------- distances

def distance_m(lat1, lon1, lat2, lon2):
    """Great-circle distance in metres."""
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp = p2 - p1
    dl = math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * EARTH_RADIUS_M * math.asin(min(1.0, math.sqrt(a)))


class ShoreIndex:
    """Segments of polylines bucketed on a grid, to find the distance from a
    point to the nearest shoreline segment or vertex."""

    CELL = 0.02  # degrees; about 2 km, so a 1 km search looks at few cells

    def __init__(self, polylines):
        self.cells = {}
        for poly in polylines:
            for a, b in zip(poly, poly[1:] if len(poly) > 1 else poly):
                lat_lo, lat_hi = sorted((a[0], b[0]))
                lon_lo, lon_hi = sorted((a[1], b[1]))
                for i in range(self._cell(lat_lo), self._cell(lat_hi) + 1):
                    for j in range(self._cell(lon_lo), self._cell(lon_hi) + 1):
                        self.cells.setdefault((i, j), []).append((a, b))

    def _cell(self, value):
        return int(math.floor(value / self.CELL))

    def _near(self, lat, lon, radius_m):
        reach_lat = radius_m / 111000.0
        reach_lon = reach_lat / max(0.1, math.cos(math.radians(lat)))
        seen = set()
        for i in range(self._cell(lat - reach_lat), self._cell(lat + reach_lat) + 1):
            for j in range(self._cell(lon - reach_lon), self._cell(lon + reach_lon) + 1):
                for seg in self.cells.get((i, j), ()):
                    if id(seg) not in seen:
                        seen.add(id(seg))
                        yield seg

    def nearest_segment_m(self, lat, lon, radius_m):
        """Distance to the nearest segment within radius_m, else None."""
        best = None
        kx = math.cos(math.radians(lat)) * 111194.9
        ky = 111194.9
        for a, b in self._near(lat, lon, radius_m):
            ax, ay = (a[1] - lon) * kx, (a[0] - lat) * ky
            bx, by = (b[1] - lon) * kx, (b[0] - lat) * ky
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, -(ax * dx + ay * dy) / length2))
            d = math.hypot(ax + t * dx, ay + t * dy)
            if best is None or d < best:
                best = d
        return best if best is not None and best <= radius_m else None

    def nearest_vertex_m(self, lat, lon, radius_m):
        best = None
        for a, b in self._near(lat, lon, radius_m):
            for p in (a, b):
                d = distance_m(lat, lon, p[0], p[1])
                if best is None or d < best:
                    best = d
        return best if best is not None and best <= radius_m else None


# ---------------------------------------------------------------- packages

def need_commands(commands, packages, files=()):
    """Make sure the named commands and files exist; as root on a Debian-like
    system install the packages, otherwise say which ones are missing and stop."""
    def missing():
        return ([c for c in commands if shutil.which(c) is None]
                + [f for f in files if not os.path.exists(f)])
    if not missing():
        return
    if hasattr(os, "geteuid") and os.geteuid() == 0 and shutil.which("apt-get"):
        print("installing %s" % " ".join(packages), file=sys.stderr)
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends"] + list(packages),
                       env=env)
        if not missing():
            return
    sys.exit("error: %s not found; install the Debian packages: apt-get install %s"
             % (", ".join(missing()), " ".join(packages)))
