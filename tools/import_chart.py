#!/usr/bin/env python3
"""Turn your own chart data into files the program draws.

  import_chart.py lines  INPUT... -o ADDIT/NAME.CT3   line features -> line file
  import_chart.py lights INPUT... -o LIGHT/NAME.LT3   point features -> light file

INPUT is anything GDAL's ogr2ogr reads: GeoJSON, Shapefile, GeoPackage, an
S-57 electronic chart cell (*.000), ...; pick layers with --layer (for S-57:
COALNE, SLCONS, DEPCNT for lines, LIGHTS for lights). For lights an INPUT
ending in .LT3 is read as a light file, so your lights can be merged with a
bundled file. Needs ogr2ogr (Debian package gdal-bin); installed when run as
root, otherwise named.

The output is written to a temporary file and renamed into place, so bad
input never leaves a half-written chart file behind.
"""

import argparse
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chartdata  # noqa: E402


class InputError(Exception):
    """Bad input: reported as one line, exit status 1, nothing written."""


# S-57 light characteristics (LITCHR) and colours (COLOUR) in chart short form.
LITCHR = {
    "1": "F", "2": "Fl", "3": "LFl", "4": "Q", "5": "VQ", "6": "UQ", "7": "Iso",
    "8": "Oc", "9": "IQ", "10": "IVQ", "11": "IUQ", "12": "Mo", "13": "FFl",
    "14": "FlLFl", "15": "OcFl", "16": "FLFl", "17": "AlOc", "18": "AlLFl",
    "19": "AlFl", "20": "AlGr", "25": "Q+LFl", "26": "VQ+LFl", "27": "UQ+LFl",
    "28": "Al", "29": "AlFFl",
}
COLOUR = {"1": "W", "2": "Bl", "3": "R", "4": "G", "5": "Bu", "6": "Y", "7": "Gy",
          "8": "Br", "9": "Am", "10": "Vi", "11": "Or", "12": "Mag", "13": "Pk"}


# ---------------------------------------------------------------- reading

def read_features(path, layers, bbox):
    """Features of the input as GeoJSON dicts in WGS 84, through ogr2ogr."""
    if not os.path.exists(path):
        raise InputError("%s: no such file" % path)
    chartdata.need_commands(["ogr2ogr"], ["gdal-bin"])
    cmd = ["ogr2ogr", "-f", "GeoJSON", "-t_srs", "EPSG:4326", "-lco", "RFC7946=NO",
           "-skipfailures"]
    if bbox:
        cmd += ["-spat"] + [repr(v) for v in (bbox[0], bbox[2], bbox[1], bbox[3])]
    env = dict(os.environ, OGR_S57_OPTIONS="RETURN_PRIMITIVES=OFF,SPLIT_MULTIPOINT=ON,"
               "ADD_SOUNDG_DEPTH=OFF,LNAM_REFS=OFF")
    features = []
    targets = layers or [None]
    for layer in targets:
        args = cmd + ["/vsistdout/", path] + ([layer] if layer else [])
        result = subprocess.run(args, capture_output=True, env=env)
        text = result.stdout.decode("utf-8", "replace")
        if result.returncode != 0 or not text.strip():
            raise InputError("%s%s: cannot be read: %s" % (
                path, " layer " + layer if layer else "", gdal_reason(result.stderr)))
        try:
            data = json.loads(text)
        except ValueError:
            raise InputError("%s: ogr2ogr gave no readable output" % path)
        features.extend(data.get("features") or [])
    return features


def gdal_reason(stderr):
    """The telling line of ogr2ogr's complaint (it lists every driver it tried)."""
    lines = [l.strip() for l in stderr.decode("utf-8", "replace").splitlines()]
    for l in lines:
        if l.startswith("ERROR") or l.startswith("Unable to open"):
            return "no GDAL driver can open it" if l.startswith("Unable to open") else l
    useful = [l for l in lines if l and not l.startswith("->") and l != "FAILURE:"]
    return useful[0] if useful else "ogr2ogr failed"


def read_lt3_records(path):
    try:
        records = chartdata.read_lt3(path)
    except (OSError, ValueError, UnicodeDecodeError) as e:
        raise InputError("%s: not a light file: %s" % (path, e))
    return [dict(code=r[0], name=r[1], lat=r[2], lon=r[3], character=r[4],
                 period=r[5], range=r[6]) for r in records]


# ---------------------------------------------------------------- geometry

def check_position(lat, lon, where):
    if not (isinstance(lat, (int, float)) and isinstance(lon, (int, float))
            and math.isfinite(lat) and math.isfinite(lon)):
        raise InputError("%s: coordinate is not a number" % where)
    # A latitude above 89 degrees would read back as the end of a polyline.
    if not -89.0 <= lat <= 89.0:
        raise InputError("%s: latitude %.6f is outside -89..89 degrees" % (where, lat))
    if not -180.0 <= lon <= 360.0:
        raise InputError("%s: longitude %.6f is outside -180..360 degrees" % (where, lon))


def polylines_of(geometry, where):
    """(lat, lon) polylines of a line or area geometry; None for points."""
    if not geometry:
        return []
    kind = geometry.get("type")
    coords = geometry.get("coordinates")
    if kind == "LineString":
        parts = [coords]
    elif kind in ("MultiLineString", "Polygon"):
        parts = coords
    elif kind == "MultiPolygon":
        parts = [ring for polygon in coords for ring in polygon]
    elif kind == "GeometryCollection":
        out = []
        for g in geometry.get("geometries") or []:
            out.extend(polylines_of(g, where) or [])
        return out
    elif kind in ("Point", "MultiPoint"):
        return None
    else:
        raise InputError("%s: unsupported geometry %r" % (where, kind))
    out = []
    for part in parts:
        line = []
        for p in part:
            if not isinstance(p, (list, tuple)) or len(p) < 2:
                raise InputError("%s: malformed coordinate %r" % (where, p))
            lon, lat = p[0], p[1]
            check_position(lat, lon, where)
            line.append((lat, lon))
        if len(line) >= 2:
            out.append(line)
    return out


def points_of(geometry, where):
    if not geometry:
        return []
    kind = geometry.get("type")
    coords = geometry.get("coordinates")
    if kind == "Point":
        coords = [coords]
    elif kind != "MultiPoint":
        return None
    out = []
    for p in coords:
        if not isinstance(p, (list, tuple)) or len(p) < 2:
            raise InputError("%s: malformed coordinate %r" % (where, p))
        check_position(p[1], p[0], where)
        out.append((p[1], p[0]))
    return out


# ---------------------------------------------------------------- lights

def prop(props, *names):
    """First non-empty property among names (case-blind)."""
    lower = {k.lower(): v for k, v in props.items()}
    for n in names:
        v = lower.get(n.lower())
        if v not in (None, "", []):
            return v
    return None


def number(value):
    if isinstance(value, (int, float)):
        return float(value)
    try:
        return float(str(value).strip())
    except ValueError:
        return None


def s57_list(value):
    if value is None:
        return []
    if isinstance(value, list):
        return [str(v).strip() for v in value]
    return [v.strip() for v in str(value).strip("()").split(",") if v.strip()]


def character_text(props):
    """Chart short form of a light's characteristic, e.g. "Fl(2)W"."""
    plain = prop(props, "character", "characteristic")
    if plain is not None:
        return str(plain).strip()
    codes = s57_list(prop(props, "LITCHR"))
    if not codes:
        return "-"
    text = LITCHR.get(codes[0], "?")
    group = prop(props, "SIGGRP")
    if group and str(group).strip() not in ("()", "(1)"):
        text += str(group).strip()
    colours = "".join(COLOUR.get(c, "") for c in s57_list(prop(props, "COLOUR")))
    if colours:
        spaced = text + " " + colours
        text = spaced if len(spaced) <= 7 else text + colours
    return text


def period_text(props):
    value = number(prop(props, "SIGPER", "period"))
    if value is None:
        raw = prop(props, "period")
        return str(raw).strip() if raw is not None else "-"
    return ("%g" % value) + "s"


def range_text(props):
    value = number(prop(props, "VALNMR", "range"))
    if value is None:
        raw = prop(props, "range")
        return str(raw).strip() if raw is not None else "-"
    # Three characters: whole miles, decimals dropped so a range is never overstated.
    return "%dM" % min(99, int(math.floor(value)))


def fit(text, limit, encoding="cp932"):
    """Text cut to at most limit bytes in the file encoding, on a character
    boundary; commas would split the field, so they become spaces."""
    text = " ".join(str(text).replace(",", " ").split())
    out = ""
    for ch in text:
        try:
            ch.encode(encoding)
        except UnicodeEncodeError:
            ch = "?"
        if len((out + ch).encode(encoding)) > limit:
            break
        out += ch
    return out or "-"


def light_records(inputs, layers, bbox, name_field):
    lights = []
    for path in inputs:
        if path.upper().endswith(".LT3"):
            lights.extend(read_lt3_records(path))
            continue
        for i, feature in enumerate(read_features(path, layers, bbox)):
            where = "%s feature %d" % (path, i + 1)
            points = points_of(feature.get("geometry"), where)
            if points is None:
                continue
            props = feature.get("properties") or {}
            if name_field:
                name = prop(props, name_field)
            else:
                name = prop(props, "NOBJNM", "OBJNAM", "name")
            for lat, lon in points:
                lights.append(dict(
                    code=prop(props, "code"), name=name, lat=lat, lon=lon,
                    character=character_text(props), period=period_text(props),
                    range=range_text(props)))
    return lights


def write_lights(lights, output):
    if not lights:
        raise InputError("no point features found: nothing to write")
    if len(lights) > 9999:
        raise InputError("%d lights; a light file holds at most 9999" % len(lights))
    records = []
    shortened = []
    for n, light in enumerate(lights, 1):
        code = fit(light["code"] if light["code"] is not None else str(n), 7, "ascii")
        name = fit(light["name"] if light["name"] is not None else "-", 39)
        details = []
        for key, limit in (("character", 7), ("period", 5), ("range", 3)):
            text = fit(light[key], limit, "ascii")
            if text != fit(light[key], 100, "ascii"):
                shortened.append("%s %s %r" % (name, key, light[key]))
            details.append(text)
        try:
            records.append(chartdata.lt3_record(code, name, light["lat"], light["lon"],
                                                *details))
        except ValueError as e:
            raise InputError("light %d (%s): %s" % (n, name, e))
    for s in shortened:
        print("warning: shortened to fit the light file: %s" % s, file=sys.stderr)
    chartdata.write_atomic(output, chartdata.lt3_file(records))
    return len(records)


# ---------------------------------------------------------------- lines

def line_polylines(inputs, layers, bbox):
    polylines = []
    skipped = 0
    for path in inputs:
        for i, feature in enumerate(read_features(path, layers, bbox)):
            found = polylines_of(feature.get("geometry"), "%s feature %d" % (path, i + 1))
            if found is None:
                skipped += 1
                continue
            polylines.extend(found)
    if skipped:
        print("note: %d point features left out of the line file" % skipped, file=sys.stderr)
    return polylines


def write_lines(polylines, output):
    lines = chartdata.ct3_lines(polylines)
    if not lines:
        raise InputError("no line or area features found: nothing to write")
    for line in lines:
        problems = chartdata.check_ct3_line(line)
        if problems:
            raise InputError("%r: %s" % (line, "; ".join(problems)))
    chartdata.write_atomic(output, chartdata.crlf(lines))
    return sum(1 for x in lines if x != chartdata.BREAK_RECORD)


# ---------------------------------------------------------------- main

def check_output_name(output, kind):
    base = os.path.basename(output)
    stem, _, ext = base.rpartition(".")
    want = "CT3" if kind == "lines" else "LT3"
    if ext != want or not stem:
        raise InputError("output %s: the name must end in .%s (upper case)" % (output, want))
    if len(stem) > 8 or stem != stem.upper():
        print("warning: %s is not an upper-case 8.3 name; the program may not list it"
              % base, file=sys.stderr)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["lines", "lights"])
    parser.add_argument("inputs", nargs="+", metavar="INPUT")
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--layer", action="append",
                        help="layer to read (repeatable); default: all layers")
    parser.add_argument("--bbox", nargs=4, type=float, metavar=("W", "E", "S", "N"),
                        help="only features that touch this box (degrees)")
    parser.add_argument("--name-field", help="property holding a light's name "
                        "(default NOBJNM, then OBJNAM, then name)")
    args = parser.parse_args(argv)
    try:
        check_output_name(args.output, args.kind)
        if args.kind == "lines":
            count = write_lines(line_polylines(args.inputs, args.layer, args.bbox), args.output)
            print("%s: %d points" % (args.output, count))
        else:
            count = write_lights(light_records(args.inputs, args.layer, args.bbox,
                                               args.name_field), args.output)
            print("%s: %d lights" % (args.output, count))
    except InputError as e:
        print("error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
