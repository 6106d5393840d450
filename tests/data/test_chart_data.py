"""Checks of the bundled chart files and of the data tools.

The bundled files are read back here with a reader of their own, so a fault
in the tools' writer does not hide itself. Needs python3; the import tool
tests need ogr2ogr (Debian package gdal-bin). Nothing here needs gmt or the
network.
"""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(REPO, "data")
TOOLS = os.path.join(REPO, "tools")
sys.path.insert(0, TOOLS)

import build_charts  # noqa: E402
import chartdata  # noqa: E402

# The region table as the program holds it: stem, lon and lat of the centre
# (packed DDD.MM), range in minutes.
REGIONS = [
    ("KANTOH", 139.1, 34.45, 60), ("TOKYOWAN", 139.5, 35.24, 18),
    ("TOKYO_N", 139.532, 35.334, 8), ("TOKYO_M", 139.45, 35.2, 8),
    ("TOKYO_S", 139.45, 35.05, 8), ("NJAPAN", 142.0, 43.0, 180),
    ("EJAPAN", 140.5, 38.3, 180), ("WJAPAN", 132.35, 33.0, 180),
]

# One unit of the last written decimal (1/10000 minute) in degrees, and a bit.
QUANTUM = 1e-4 / 60 * 1.01


def packed_to_degrees(text):
    value = float(text)
    whole = math.trunc(value)
    return whole + (value - whole) * 100 / 60


def minutes_of(text):
    """Minutes of a packed DDD.MM text, from its digits."""
    frac = text.lstrip("+-").partition(".")[2]
    return float(frac[:2] + "." + frac[2:]) if frac else 0.0


def chart_bounds(lon_dmm, lat_dmm, range_min):
    lat = packed_to_degrees(repr(lat_dmm))
    lon = packed_to_degrees(repr(lon_dmm))
    r = range_min / 60
    half = r * (464 / 425) / math.cos(math.radians(lat))
    return lon - half, lon + half, lat - r, lat + r


def margin_box(stem):
    for s, lon, lat, rng in REGIONS:
        if s == stem:
            return chartdata.Region(0, s, lon, lat, rng).margin_box()
    raise KeyError(stem)


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    return data, data.split(b"\r\n")


def read_coast(stem):
    """Polylines of a bundled coast file as lists of (lat, lon)."""
    _, lines = read_lines(os.path.join(DATA, "COAST", stem + ".CT3"))
    polylines, current = [], []
    for raw in lines[:-1]:
        lat_text, lon_text = raw.decode("ascii").split(",")
        lat = packed_to_degrees(lat_text)
        if lat > 89:
            polylines.append(current)
            current = []
        else:
            current.append((lat, packed_to_degrees(lon_text)))
    polylines.append(current)
    return polylines


def metres(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    a = (math.sin((p2 - p1) / 2) ** 2
         + math.cos(p1) * math.cos(p2) * math.sin(math.radians(lon2 - lon1) / 2) ** 2)
    return 2 * 6371008.8 * math.asin(math.sqrt(a))


def to_segment_m(lat, lon, a, b):
    """Distance from a point to segment a-b on a local flat projection."""
    kx = math.cos(math.radians(lat)) * 111194.9
    ax, ay = (a[1] - lon) * kx, (a[0] - lat) * 111194.9
    bx, by = (b[1] - lon) * kx, (b[0] - lat) * 111194.9
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, -(ax * dx + ay * dy) / (dx * dx + dy * dy)))
    return math.hypot(ax + t * dx, ay + t * dy)


def nearest_m(polylines, targets, reach_deg=0.03, vertices_only=False):
    """For each (lat, lon) target the distance to the nearest segment (or
    vertex), looking only at segments within reach_deg of it."""
    best = [math.inf] * len(targets)
    cells = {}
    for i, (lat, lon) in enumerate(targets):
        cells.setdefault((int(lat // reach_deg), int(lon // reach_deg)), []).append(i)
    for poly in polylines:
        for a, b in zip(poly, poly[1:]):
            keys = set()
            for p in (a, b):
                ci, cj = int(p[0] // reach_deg), int(p[1] // reach_deg)
                keys.update((ci + di, cj + dj) for di in (-1, 0, 1) for dj in (-1, 0, 1))
            for key in keys:
                for i in cells.get(key, ()):
                    lat, lon = targets[i]
                    if vertices_only:
                        d = min(metres(lat, lon, *a), metres(lat, lon, *b))
                    else:
                        d = to_segment_m(lat, lon, a, b)
                    best[i] = min(best[i], d)
    return best


class CoastFiles(unittest.TestCase):

    def test_every_line_fits_the_reader(self):
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                data, lines = read_lines(os.path.join(DATA, "COAST", stem + ".CT3"))
                # The reader drops a last line without its line feed.
                self.assertTrue(data.endswith(b"\r\n"))
                self.assertEqual(lines[-1], b"")
                self.assertNotIn(b"\n", b"".join(lines), "bare LF inside the file")
                for raw in lines[:-1]:
                    self.assertLessEqual(len(raw) + 2, 59, raw)
                    fields = raw.decode("ascii").split(",")
                    self.assertEqual(len(fields), 2, raw)
                    self.assertLessEqual(len(fields[0]), 13, raw)
                    self.assertLessEqual(len(fields[1]) + 2, 13, raw)
                    float(fields[0]), float(fields[1])
                    if raw != b"99,0":
                        self.assertLess(minutes_of(fields[0]), 60, raw)
                        self.assertLess(minutes_of(fields[1]), 60, raw)

    def test_break_records_only_between_polylines(self):
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                polylines = read_coast(stem)
                self.assertTrue(all(len(p) >= 2 for p in polylines),
                                "empty or one-point polyline (break at an end or doubled)")

    def test_margin_box_holds_chart_and_a_chart_each_side(self):
        for stem, lon, lat, rng in REGIONS:
            with self.subTest(stem):
                w, e, s, n = chart_bounds(lon, lat, rng)
                bw, be, bs, bn = margin_box(stem)
                self.assertLessEqual(bw, w - (e - w))
                self.assertGreaterEqual(be, e + (e - w))
                self.assertLessEqual(bs, s - (n - s))
                self.assertGreaterEqual(bn, n + (n - s))

    def test_every_point_lies_in_the_margin_box(self):
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                w, e, s, n = margin_box(stem)
                outside = [p for poly in read_coast(stem) for p in poly
                           if not (w - QUANTUM <= p[1] <= e + QUANTUM
                                   and s - QUANTUM <= p[0] <= n + QUANTUM)]
                self.assertEqual(outside[:5], [])

    def test_no_segment_runs_along_the_box_edge(self):
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                w, e, s, n = margin_box(stem)

                # The box edges are whole hundredths of a degree, which the
                # files write exactly; a real vertex one unit inside is coast.
                def on(v, edge):
                    return abs(v - edge) <= 1e-7

                along = [(a, b) for poly in read_coast(stem) for a, b in zip(poly, poly[1:])
                         if (on(a[1], w) and on(b[1], w)) or (on(a[1], e) and on(b[1], e))
                         or (on(a[0], s) and on(b[0], s)) or (on(a[0], n) and on(b[0], n))]
                self.assertEqual(along[:5], [])

    def test_pieces_that_meet_are_joined(self):
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                polylines = [p for p in read_coast(stem) if p[0] != p[-1]]
                starts = {p[0] for p in polylines}
                loose = [p[-1] for p in polylines if p[-1] in starts]
                self.assertEqual(loose[:5], [])

    def test_known_points_lie_on_the_coast(self):
        known = {
            "Yokohama port": (35.45, 139.65),
            "Kannonzaki": (35 + 15 / 60 + 22 / 3600, 139 + 44 / 60 + 43 / 3600),
            "Nojimazaki": (34 + 54 / 60 + 6 / 3600, 139 + 53 / 60 + 18 / 3600),
            "Inubozaki": (35 + 42 / 60 + 28.4 / 3600, 140 + 52 / 60 + 6.6 / 3600),
        }
        for stem, *_ in REGIONS:
            w, e, s, n = margin_box(stem)
            names = [k for k, (lat, lon) in known.items() if w <= lon <= e and s <= lat <= n]
            if not names:
                continue
            found = nearest_m(read_coast(stem), [known[k] for k in names], vertices_only=True)
            for name, d in zip(names, found):
                with self.subTest(stem=stem, point=name):
                    self.assertLess(d, 500)


def read_light_file(stem):
    data, lines = read_lines(os.path.join(DATA, "LIGHT", stem + ".LT3"))
    return data, lines


class LightFiles(unittest.TestCase):

    def test_records_fit_the_reader(self):
        limits = (7, 39, 9, 9, 7, 5, 5)
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                data, lines = read_light_file(stem)
                self.assertTrue(data.endswith(b"\r\n"))
                count = int(lines[0])
                self.assertLessEqual(len(lines[0]) + 2, 6)
                self.assertEqual(len(lines) - 2, count, "count line disagrees with records")
                for raw in lines[1:-1]:
                    self.assertLessEqual(len(raw) + 2, 76, raw)
                    fields = raw.split(b",")
                    self.assertEqual(len(fields), 7, raw)
                    for i, (field, limit) in enumerate(zip(fields, limits)):
                        self.assertTrue(field, raw)
                        self.assertLessEqual(len(field) + (2 if i == 6 else 0), limit, raw)
                    fields[1].decode("cp932")
                    for text in (fields[2].decode(), fields[3].decode()):
                        self.assertLess(minutes_of(text), 60, raw)

    def light_positions(self, stem):
        _, lines = read_light_file(stem)
        out = []
        for raw in lines[1:-1]:
            f = raw.split(b",")
            out.append((f[1].decode("cp932"), packed_to_degrees(f[2].decode()),
                        packed_to_degrees(f[3].decode())))
        return out

    def test_every_light_lies_within_1_km_of_the_coast(self):
        for stem, *_ in REGIONS:
            lights = self.light_positions(stem)
            found = nearest_m(read_coast(stem), [(lat, lon) for _, lat, lon in lights])
            for (name, lat, lon), d in zip(lights, found):
                with self.subTest(stem=stem, light=name):
                    self.assertLess(d, 1000)

    def test_each_light_is_in_every_region_that_covers_it(self):
        table = build_charts.read_light_table(os.path.join(TOOLS, "lights.tsv"))
        for stem, *_ in REGIONS:
            with self.subTest(stem):
                w, e, s, n = margin_box(stem)
                want = sorted(t["name"] for t in table
                              if w <= t["lon_deg"] <= e and s <= t["lat_deg"] <= n)
                have = sorted(name for name, _, _ in self.light_positions(stem))
                self.assertEqual(have, want)

    def test_positions_match_the_table(self):
        table = {t["name"]: t for t in build_charts.read_light_table(
            os.path.join(TOOLS, "lights.tsv"))}
        for stem, *_ in REGIONS:
            for name, lat, lon in self.light_positions(stem):
                with self.subTest(stem=stem, light=name):
                    self.assertAlmostEqual(lat, table[name]["lat_deg"], delta=0.001 / 60)
                    self.assertAlmostEqual(lon, table[name]["lon_deg"], delta=0.001 / 60)


class PackedText(unittest.TestCase):

    def test_rounding_never_gives_60_minutes(self):
        cases = [  # degrees, minute decimals, text
            (35 + 27.5 / 60, 4, "35.275000"),
            (35.99999999, 4, "36.000000"),
            (139 + 59.99996 / 60, 4, "140.000000"),
            (139 + 59.99994 / 60, 4, "139.599999"),
            (-0.5, 4, "-0.300000"),
            (-1e-9, 4, "0.000000"),
            (0.0, 3, "0.00000"),
            (35 + 15 / 60 + 22 / 3600, 3, "35.15367"),
        ]
        for degrees, decimals, text in cases:
            with self.subTest(degrees=degrees):
                self.assertEqual(chartdata.format_dmm(degrees, decimals), text)

    def test_written_value_reads_back_within_half_a_unit(self):
        value = 24.0
        while value < 46.0:
            text = chartdata.format_dmm(value, 4)
            self.assertLess(minutes_of(text), 60, text)
            self.assertLessEqual(abs(packed_to_degrees(text) - value), 0.5e-4 / 60 + 1e-12, text)
            value += 0.0123457


GMT_FIXTURE = """\
> Shore Bin # 1, Level 1
139.5\t35.3
139.6\t35.2
139.7\t35.2
139.8\t35.25
140\t35.3
> Shore Bin # 2, Level 1
140\t35.3
140.1\t35.35
140.2\t35.4
> Shore Bin # 2, Level 2
140.05\t35.45
140.06\t35.46
140.05\t35.47
140.05\t35.45
> Shore Bin # 3, Level 1
140.3\t35.5
140.31\t35.51
140.3\t35.52
140.3\t35.5
> Shore Bin # 4, Level 1
"""


class CoastBuilder(unittest.TestCase):
    """The builder's handling of gmt coast output, on a small hand-made sample:
    a run along the south edge of the box (35.2), a bin cut at 140 E, a lake
    (level 2), a closed island and an empty piece."""

    def test_edge_runs_are_cut_and_bin_pieces_joined(self):
        box = (139.5, 140.5, 35.2, 35.6)
        pieces = build_charts.parse_gmt_pieces(GMT_FIXTURE)
        polylines = build_charts.join_pieces(build_charts.cut_box_edge_runs(pieces, box))
        self.assertEqual(polylines, [
            [(35.3, 139.5), (35.2, 139.6)],
            [(35.2, 139.7), (35.25, 139.8), (35.3, 140.0), (35.35, 140.1), (35.4, 140.2)],
            [(35.5, 140.3), (35.51, 140.31), (35.52, 140.3), (35.5, 140.3)],
        ])

    def test_joining_follows_pieces_given_in_any_order(self):
        a = [(1.0, 1.0), (1.0, 2.0)]
        b = [(1.0, 2.0), (1.0, 3.0)]
        c = [(1.0, 3.0), (1.0, 4.0)]
        self.assertEqual(build_charts.join_pieces([c, a, b]),
                         [[(1.0, 1.0), (1.0, 2.0), (1.0, 3.0), (1.0, 4.0)]])


class LightTable(unittest.TestCase):

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orika-lights-")
        self.addCleanup(shutil.rmtree, self.dir)
        os.makedirs(os.path.join(self.dir, "COAST"))
        # A bit of the Miura coast around Kannonzaki.
        coast = ["35.150000,139.440000", "35.153700,139.447200", "35.160000,139.450000"]
        with open(os.path.join(self.dir, "COAST", "TOKYO_N.CT3"), "wb") as f:
            f.write(chartdata.crlf(coast))
        self.region = [r for r in chartdata.regions() if r.stem == "TOKYO_N"]

    def table(self, rows):
        path = os.path.join(self.dir, "lights.tsv")
        with open(path, "w", encoding="utf-8") as f:
            f.write("# test\n" + "".join("\t".join(r) + "\n" for r in rows))
        return path

    def test_light_near_the_coast_is_written(self):
        path = self.table([("2030", "観音埼灯台", "35 15 22", "139 44 43", "Fl(2)W", "15s", "19M")])
        build_charts.build_lights(self.dir, self.region, path)
        with open(os.path.join(self.dir, "LIGHT", "TOKYO_N.LT3"), "rb") as f:
            self.assertEqual(f.read(), "1\r\n2030,観音埼灯台,35.15367,139.44717,Fl(2)W,15s,19M\r\n"
                             .encode("cp932"))

    def test_light_off_the_coast_is_refused_and_nothing_written(self):
        path = self.table([
            ("2030", "観音埼灯台", "35 15 22", "139 44 43", "Fl(2)W", "15s", "19M"),
            ("-", "沖の灯", "35 17 00", "139 47 00", "Fl W", "5s", "5M"),
        ])
        with self.assertRaises(SystemExit) as raised:
            build_charts.build_lights(self.dir, self.region, path)
        self.assertIn("沖の灯", str(raised.exception))
        self.assertFalse(os.path.exists(os.path.join(self.dir, "LIGHT")))

    def test_bad_rows_are_refused_with_their_line(self):
        cases = [
            ("minutes of 60", ("1", "A", "35 60 00", "139 44 43", "Fl W", "5s", "5M")),
            ("comma in a name", ("1", "A,B", "35 15 22", "139 44 43", "Fl W", "5s", "5M")),
            ("empty field", ("1", "A", "35 15 22", "139 44 43", "", "5s", "5M")),
            ("range too long", ("1", "A", "35 15 22", "139 44 43", "Fl W", "5s", "17.5M")),
            ("name too long", ("1", "観" * 20, "35 15 22", "139 44 43", "Fl W", "5s", "5M")),
        ]
        for label, row in cases:
            with self.subTest(label):
                path = self.table([row])
                with self.assertRaises(SystemExit) as raised:
                    build_charts.read_light_table(path)
                self.assertIn(":2:", str(raised.exception))


IMPORT = [sys.executable, os.path.join(TOOLS, "import_chart.py")]


class ImportTool(unittest.TestCase):

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orika-import-")
        self.addCleanup(shutil.rmtree, self.dir)

    def geojson(self, name, features):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"type": "FeatureCollection", "features": [
                {"type": "Feature", "properties": props, "geometry": geom}
                for props, geom in features]}, f, ensure_ascii=False)
        return path

    def run_tool(self, *args):
        return subprocess.run(IMPORT + list(args), capture_output=True, cwd=self.dir)

    def test_lines_become_polylines_with_breaks(self):
        src = self.geojson("lines.geojson", [
            ({}, {"type": "LineString", "coordinates": [[139.7, 35.3], [139.75, 35.35]]}),
            ({}, {"type": "MultiLineString", "coordinates": [
                [[139.0, 35.0], [139.1, 35.0]], [[139.2, 35.0], [139.3, 35.0]]]}),
            ({}, {"type": "Polygon", "coordinates": [
                [[140.0, -35.5], [140.1, -35.5], [140.1, -35.4], [140.0, -35.5]]]}),
            ({}, {"type": "Point", "coordinates": [139.0, 35.0]}),
        ])
        out = os.path.join(self.dir, "ROUTE.CT3")
        result = self.run_tool("lines", src, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            self.assertEqual(f.read().decode("ascii").split("\r\n"), [
                "35.180000,139.420000", "35.210000,139.450000", "99,0",
                "35.000000,139.000000", "35.000000,139.060000", "99,0",
                "35.000000,139.120000", "35.000000,139.180000", "99,0",
                "-35.300000,140.000000", "-35.300000,140.060000",
                "-35.240000,140.060000", "-35.300000,140.000000", ""])

    def test_s57_light_attributes_become_chart_short_forms(self):
        src = self.geojson("lights.geojson", [
            ({"OBJNAM": "Kannon Saki, Main", "LITCHR": "2", "SIGGRP": "(2)", "COLOUR": ["1"],
              "SIGPER": 15.0, "VALNMR": 19.5},
             {"type": "Point", "coordinates": [139.745278, 35.256111]}),
            ({"OBJNAM": "Ignored", "NOBJNM": "第二海堡灯台", "LITCHR": "19", "COLOUR": ["1", "3"],
              "SIGPER": 30},
             {"type": "Point", "coordinates": [139.741389, 35.311667]}),
            ({"name": "港の灯", "code": "X1", "character": "Iso R", "period": "4s", "range": "4M"},
             {"type": "MultiPoint", "coordinates": [[139.658, 35.46]]}),
            ({}, {"type": "LineString", "coordinates": [[139.7, 35.3], [139.75, 35.35]]}),
        ])
        out = os.path.join(self.dir, "MINE.LT3")
        result = self.run_tool("lights", src, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            self.assertEqual(f.read().decode("cp932").split("\r\n"), [
                "3",
                "1,Kannon Saki Main,35.15367,139.44717,Fl(2) W,15s,19M",
                "2,第二海堡灯台,35.18700,139.44483,AlFl WR,30s,-",
                "X1,港の灯,35.27600,139.39480,Iso R,4s,4M", ""])

    def test_lights_merge_with_a_light_file(self):
        src = self.geojson("one.geojson", [
            ({"OBJNAM": "Extra", "LITCHR": "2", "COLOUR": ["4"], "SIGPER": 3, "VALNMR": 3},
             {"type": "Point", "coordinates": [139.7, 35.3]})])
        bundled = os.path.join(DATA, "LIGHT", "TOKYO_N.LT3")
        out = os.path.join(self.dir, "TOKYO_N.LT3")
        result = self.run_tool("lights", bundled, src, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(bundled, "rb") as f:
            old = f.read().split(b"\r\n")
        with open(out, "rb") as f:
            new = f.read().split(b"\r\n")
        self.assertEqual(int(new[0]), int(old[0]) + 1)
        self.assertEqual(new[1:-2], old[1:-1])
        self.assertEqual(new[-2], b"%d,Extra,35.18000,139.42000,Fl G,3s,3M" % (int(old[0]) + 1))

    def test_bad_input_fails_and_leaves_the_output_alone(self):
        good = self.geojson("good.geojson", [
            ({}, {"type": "LineString", "coordinates": [[139.7, 35.3], [139.75, 35.35]]})])
        polar = self.geojson("polar.geojson", [
            ({}, {"type": "LineString", "coordinates": [[139.7, 35.3], [139.75, 89.5]]})])
        points = self.geojson("points.geojson", [
            ({}, {"type": "Point", "coordinates": [139.7, 35.3]})])
        garbage = os.path.join(self.dir, "garbage.geojson")
        with open(garbage, "w") as f:
            f.write('{"type": "FeatureCollection", "features": [')
        cases = [
            ("unreadable file", ["lines", garbage, "-o", "OUT.CT3"], "cannot be read"),
            ("missing file", ["lines", "absent.geojson", "-o", "OUT.CT3"], "no such file"),
            ("missing layer", ["lines", good, "--layer", "COALNE", "-o", "OUT.CT3"], "COALNE"),
            ("latitude beyond 89", ["lines", polar, "-o", "OUT.CT3"], "latitude"),
            ("no line features", ["lines", points, "-o", "OUT.CT3"], "no line"),
            ("no point features", ["lights", good, "-o", "OUT.LT3"], "no point"),
            ("wrong output name", ["lines", good, "-o", "OUT.txt"], ".CT3"),
        ]
        for label, args, words in cases:
            with self.subTest(label):
                out = os.path.join(self.dir, args[-1])
                with open(out, "wb") as f:
                    f.write(b"before\r\n")
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(b"error:", result.stderr)
                self.assertIn(words.encode(), result.stderr)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), b"before\r\n")
                self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(".tmp")], [])


if __name__ == "__main__":
    unittest.main()
