"""Checks of the data tools: the coast builder's handling of GMT's output,
the light table, the rebuild of the bundled files and the import tool.

The bundled files themselves are read back by the program's own readers in
bundled_charts_test.cpp. Needs python3; the rebuild of the coast files needs
gmt and gmt-gshhg-full, the import tool tests ogr2ogr (gdal-bin). Nothing here
uses the network.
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

def packed_to_degrees(text):
    value = float(text)
    whole = math.trunc(value)
    return whole + (value - whole) * 100 / 60


def minutes_of(text):
    """Minutes of a packed DDD.MM text, from its digits."""
    frac = text.lstrip("+-").partition(".")[2]
    return float(frac[:2] + "." + frac[2:]) if frac else 0.0


class MarginBox(unittest.TestCase):

    def test_box_holds_the_chart_and_a_chart_each_side(self):
        for region in chartdata.regions():
            with self.subTest(region.stem):
                w, e, s, n = region.chart_box()
                bw, be, bs, bn = region.margin_box()
                self.assertLessEqual(bw, w - (e - w) + 1e-5)
                self.assertGreaterEqual(be, e + (e - w) - 1e-5)
                self.assertLessEqual(bs, s - (n - s) + 1e-5)
                self.assertGreaterEqual(bn, n + (n - s) - 1e-5)
                for edge in (bw, be, bs, bn):
                    self.assertAlmostEqual(edge * 100, round(edge * 100), places=6)

    def test_a_bound_on_a_hundredth_stays_there(self):
        # Region 1 reaches 37.75 N exactly; its double times 100 is a hair
        # above 3775, which once widened the box to 37.76.
        kantoh = chartdata.regions()[0]
        self.assertEqual(kantoh.margin_box(), (135.18, 143.16, 31.75, 37.75))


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


BUILD = [sys.executable, "-B", os.path.join(TOOLS, "build_charts.py")]


class Rebuild(unittest.TestCase):
    """The one build command makes the bundled files again, byte for byte:
    nobody edited a chart file by hand, and the table and the builder agree
    with what is shipped."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="orika-rebuild-")
        self.addCleanup(shutil.rmtree, self.dir)
        # The light check reads the coast of every region a light lies in.
        shutil.copytree(os.path.join(DATA, "COAST"), os.path.join(self.dir, "COAST"))

    def build(self, *args):
        result = subprocess.run(BUILD + ["--data", self.dir] + list(args), capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def assertSameFiles(self, folder, names):
        for name in names:
            with self.subTest(name):
                with open(os.path.join(DATA, folder, name), "rb") as shipped, \
                        open(os.path.join(self.dir, folder, name), "rb") as built:
                    self.assertTrue(shipped.read() == built.read(), "%s/%s differs" % (folder, name))

    def test_light_files(self):
        self.build("--lights-only")
        self.assertSameFiles("LIGHT", [r.light_name for r in chartdata.regions()])

    def test_coast_files_of_the_tokyo_bay_regions(self):
        # The three small regions take a second; the rest are the same code on more data.
        for name in ("TOKYO_N.CT3", "TOKYO_M.CT3", "TOKYO_S.CT3"):
            os.unlink(os.path.join(self.dir, "COAST", name))
        self.build("--region", "3", "--region", "4", "--region", "5")
        self.assertSameFiles("COAST", ["TOKYO_N.CT3", "TOKYO_M.CT3", "TOKYO_S.CT3"])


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
