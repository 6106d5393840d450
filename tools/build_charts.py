#!/usr/bin/env python3
"""Rebuild the bundled chart data of the eight regions.

  tools/build_charts.py                 coast and light files into data/
  tools/build_charts.py --lights-only   light files only, from tools/lights.tsv
                                        and the coast files already in data/

Coast files come from the GSHHG shoreline at full resolution through GMT
(Debian packages gmt and gmt-gshhg-full; installed when run as root,
otherwise named). Light files come from tools/lights.tsv; every light is
checked against the shoreline and a light too far from it stops the build.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chartdata  # noqa: E402

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(TOOLS_DIR)
GSHHG_FULL = "/usr/share/gmt-gshhg/binned_GSHHS_f.nc"
LIGHT_SHORE_LIMIT_M = 1000.0

# GSHHG levels: 1 land/sea shoreline, 2 lake, 3 island in lake, 4 pond.
SHORE_LEVEL = 1


# ---------------------------------------------------------------- coast

def run_gmt_coast(box):
    west, east, south, north = box
    region = "-R%s/%s/%s/%s" % (repr(west), repr(east), repr(south), repr(north))
    # Run in a scratch directory: GMT leaves session files where it runs.
    with tempfile.TemporaryDirectory(prefix="orika-gmt-") as scratch:
        result = subprocess.run(
            ["gmt", "coast", region, "-Df", "-W", "-M", "--GMT_HISTORY=false",
             "--FORMAT_FLOAT_OUT=%.10f"],
            cwd=scratch, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("error: gmt coast %s failed:\n%s" % (region, result.stderr))
    return result.stdout


def parse_gmt_pieces(text, level=SHORE_LEVEL):
    """Pieces of the given level from gmt coast -M output, as lists of
    (lat, lon). Each piece is cut at GSHHG's bin edges."""
    pieces = []
    current = None
    for line in text.splitlines():
        if line.startswith(">"):
            head = line.rsplit("Level", 1)
            try:
                piece_level = int(head[1].strip().split()[0]) if len(head) == 2 else None
            except ValueError:
                piece_level = None
            current = [] if piece_level == level else None
            if current is not None:
                pieces.append(current)
            continue
        if current is None or not line.strip():
            continue
        lon_text, lat_text = line.split()[:2]
        current.append((float(lat_text), float(lon_text)))
    return [p for p in pieces if len(p) >= 2]


def on_same_box_edge(a, b, box, eps=1e-9):
    west, east, south, north = box
    return ((abs(a[1] - west) < eps and abs(b[1] - west) < eps)
            or (abs(a[1] - east) < eps and abs(b[1] - east) < eps)
            or (abs(a[0] - south) < eps and abs(b[0] - south) < eps)
            or (abs(a[0] - north) < eps and abs(b[0] - north) < eps))


def cut_box_edge_runs(pieces, box):
    """GMT closes land that crosses the -R box with runs along the box edge.
    They are not shoreline: split each piece wherever a segment lies on an
    edge of the box."""
    out = []
    for piece in pieces:
        run = [piece[0]]
        for a, b in zip(piece, piece[1:]):
            if on_same_box_edge(a, b, box):
                if len(run) >= 2:
                    out.append(run)
                run = [b]
            else:
                run.append(b)
        if len(run) >= 2:
            out.append(run)
    return out


def join_pieces(pieces):
    """Join pieces whose ends meet exactly (GSHHG's bin cuts) into longer
    polylines, keeping the order of first appearance. A closed ring stays
    closed and is never extended."""
    by_start = {}
    for i, p in enumerate(pieces):
        if p[0] != p[-1]:
            by_start.setdefault(p[0], []).append(i)
    by_end = {}
    for i, p in enumerate(pieces):
        if p[0] != p[-1]:
            by_end.setdefault(p[-1], []).append(i)
    used = [False] * len(pieces)

    def take(candidates):
        for i in candidates:
            if not used[i]:
                used[i] = True
                return i
        return None

    joined = []
    for i, p in enumerate(pieces):
        if used[i]:
            continue
        used[i] = True
        line = list(p)
        if line[0] != line[-1]:
            # forward
            while line[0] != line[-1]:
                nxt = take(by_start.get(line[-1], ()))
                if nxt is None:
                    break
                line.extend(pieces[nxt][1:])
            # backward
            while line[0] != line[-1]:
                prv = take(by_end.get(line[0], ()))
                if prv is None:
                    break
                line[:0] = pieces[prv][:-1]
        joined.append(line)
    return joined


def coast_polylines(box):
    pieces = parse_gmt_pieces(run_gmt_coast(box))
    return join_pieces(cut_box_edge_runs(pieces, box))


def build_coasts(data_dir, selected):
    chartdata.need_commands(["gmt"], ["gmt", "gmt-gshhg-full"], files=[GSHHG_FULL])
    for region in selected:
        box = region.margin_box()
        lines = chartdata.ct3_lines(coast_polylines(box))
        for line in lines:
            problems = chartdata.check_ct3_line(line)
            if problems:
                sys.exit("error: %s: %r: %s" % (region.coast_name, line, "; ".join(problems)))
        path = os.path.join(data_dir, "COAST", region.coast_name)
        data = chartdata.crlf(lines)
        chartdata.write_atomic(path, data)
        breaks = sum(1 for x in lines if x == chartdata.BREAK_RECORD)
        print("%-13s %8d points %6d polylines %9d bytes  box W%s E%s S%s N%s" % (
            region.coast_name, len(lines) - breaks, breaks + 1 if lines else 0,
            len(data), *box))


# ---------------------------------------------------------------- lights

def parse_angle(text):
    """Decimal degrees, or degrees-minutes-seconds written "35 15 22.4"
    (seconds optional, a leading '-' for south or west)."""
    text = text.strip()
    sign = -1.0 if text.startswith("-") else 1.0
    parts = text.lstrip("+-").split()
    if not 1 <= len(parts) <= 3:
        raise ValueError("bad angle %r" % text)
    value = 0.0
    for part, div in zip(parts, (1.0, 60.0, 3600.0)):
        value += float(part) / div
    if len(parts) > 1 and (float(parts[1]) >= 60 or (len(parts) > 2 and float(parts[2]) >= 60)):
        raise ValueError("minutes or seconds of 60 or more in %r" % text)
    return sign * value


LIGHT_COLUMNS = ["code", "name", "lat", "lon", "character", "period", "range", "note"]


def read_light_table(path):
    """Rows of the light table: tab-separated, '#' starts a comment line."""
    lights = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) < 7:
                sys.exit("error: %s:%d: expected at least 7 tab-separated columns"
                         % (path, number))
            row = dict(zip(LIGHT_COLUMNS, [c.strip() for c in cells]))
            try:
                row["lat_deg"] = parse_angle(row["lat"])
                row["lon_deg"] = parse_angle(row["lon"])
                row["record"] = chartdata.lt3_record(
                    row["code"], row["name"], row["lat_deg"], row["lon_deg"],
                    row["character"], row["period"], row["range"])
            except ValueError as e:
                sys.exit("error: %s:%d: %s" % (path, number, e))
            row["line"] = number
            lights.append(row)
    return lights


def build_lights(data_dir, selected, table):
    lights = read_light_table(table)
    # Every light written is checked against the shoreline of a file being
    # built that holds it. All coast files hold the same shoreline, so the
    # smallest one will do: it is the quickest to read.
    by_size = sorted(selected, key=lambda r: r.range)
    indexes = {}
    failures = []
    for light in lights:
        def holds(region):
            return chartdata.in_box(light["lat_deg"], light["lon_deg"], region.margin_box())
        if not any(holds(r) for r in chartdata.regions()):
            failures.append("%s line %d: %s lies in no region" % (table, light["line"],
                                                                 light["name"]))
            continue
        home = [r for r in by_size if holds(r)]
        if not home:
            continue
        region = home[0]
        if region.number not in indexes:
            coast = os.path.join(data_dir, "COAST", region.coast_name)
            if not os.path.exists(coast):
                sys.exit("error: %s is missing; build the coast files first" % coast)
            indexes[region.number] = chartdata.ShoreIndex(chartdata.read_ct3(coast))
        d = indexes[region.number].nearest_segment_m(light["lat_deg"], light["lon_deg"],
                                                     LIGHT_SHORE_LIMIT_M)
        if d is None:
            failures.append("%s line %d: %s (%s %s) is more than %.0f m from the shoreline of %s"
                            % (table, light["line"], light["name"], light["lat"], light["lon"],
                               LIGHT_SHORE_LIMIT_M, region.coast_name))
    if failures:
        sys.exit("error: lights refused:\n  " + "\n  ".join(failures))
    for region in selected:
        box = region.margin_box()
        records = [l["record"] for l in lights if chartdata.in_box(l["lat_deg"], l["lon_deg"], box)]
        path = os.path.join(data_dir, "LIGHT", region.light_name)
        chartdata.write_atomic(path, chartdata.lt3_file(records))
        print("%-13s %4d lights" % (region.light_name, len(records)))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", default=os.path.join(REPO_DIR, "data"),
                        help="data directory holding COAST and LIGHT (default: the repo's data/)")
    parser.add_argument("--lights", default=os.path.join(TOOLS_DIR, "lights.tsv"),
                        help="light table (default: tools/lights.tsv)")
    parser.add_argument("--lights-only", action="store_true",
                        help="rebuild the light files only, from the coast files in place")
    parser.add_argument("--region", type=int, action="append", choices=range(1, 9),
                        metavar="N", help="only region N (1-8); may be repeated")
    args = parser.parse_args()
    selected = [r for r in chartdata.regions() if not args.region or r.number in args.region]
    if not args.lights_only:
        build_coasts(args.data, selected)
    build_lights(args.data, selected, args.lights)


if __name__ == "__main__":
    main()
