"""orika's route warnings against Debian's python3-shapely (GEOS), on the
bundled charts of Tokyo Bay (region 2) and western Japan (region 8): random
routes over each chart, random danger circles on it.

A leg crosses land when shapely finds it meeting a line of the coast as orika
has it (the same floats); a danger circle is passed when the leg's distance to
its centre, east-west scaled by the cosine of the chart's centre latitude as
the recording measures, is less than its radius. Random legs neither end on a
line nor graze one, so shapely's meeting anywhere is orika's meeting between
the ends; a distance within 1e-9 of a radius is left out as too close to call.

Usage: route_safety_test.py ROUTE_WARNING_LINES DATA_DIR
"""
import math
import random
import struct
import subprocess
import sys

from shapely.geometry import LineString, MultiLineString, Point
from shapely.prepared import prep

ROUTES = 400
CIRCLES = 12
TOO_CLOSE = 1e-9


def as_float(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def coast_of(helper, data, region):
    out = subprocess.run([helper, data, str(region), "coast"], capture_output=True, text=True, check=True)
    lines = out.stdout.split("\n")
    chart = tuple(map(float, lines[0].split()))
    polylines, current = [], []
    for line in lines[1:]:
        if line in ("break", ""):
            if len(current) > 1:
                polylines.append(current)
            current = []
        else:
            lat, lon = map(float, line.split())
            current.append((lon, lat))
    return chart, polylines


def check_region(helper, data, region, rng):
    (lat_center, south, north, west, east), polylines = coast_of(helper, data, region)
    coast = prep(MultiLineString(polylines))
    # Routes are laid out on the chart's window.
    mid_lat, mid_lon = (south + north) / 2, (west + east) / 2
    half_lat, half_lon = (north - south) / 2, (east - west) / 2
    scale = math.cos(math.radians(lat_center))

    def position():
        return (as_float(rng.uniform(mid_lat - half_lat, mid_lat + half_lat)),
                as_float(rng.uniform(mid_lon - half_lon, mid_lon + half_lon)))

    circles = []
    for i in range(CIRCLES):
        lat, lon = position()
        circles.append((f"D{i}", lat, lon, as_float(rng.uniform(0.005, 0.05) * half_lat)))
    routes = []
    for _ in range(ROUTES):
        # Legs of a tenth to a fiftieth of the area: some over land, most not.
        points = [position()]
        for _ in range(rng.randint(1, 4)):
            step = rng.uniform(0.02, 0.1) * half_lat
            angle = rng.uniform(0, 2 * math.pi)
            lat, lon = points[-1]
            points.append((as_float(lat + step * math.sin(angle)), as_float(lon + step * math.cos(angle) / scale)))
        routes.append(points)

    lines = [f"danger {n} {lat!r} {lon!r} {r!r}\n" for n, lat, lon, r in circles]
    lines += ["route " + " ".join(f"{lat!r} {lon!r}" for lat, lon in points) + "\n" for points in routes]
    out = subprocess.run([helper, data, str(region)], input="".join(lines), capture_output=True, text=True,
                         check=True).stdout.split("\n")
    failures, crossings, passes, unsure = 0, 0, 0, 0
    for points, got in zip(routes, out):
        expected, close_call = [], False
        for i in range(len(points) - 1):
            (lat1, lon1), (lat2, lon2) = points[i], points[i + 1]
            if coast.intersects(LineString([(lon1, lat1), (lon2, lat2)])):
                expected.append(f"Leg {i + 1} crosses land")
                crossings += 1
            leg = LineString([(scale * lon1, lat1), (scale * lon2, lat2)])
            for name, lat, lon, radius in circles:
                distance = leg.distance(Point(scale * lon, lat))
                close_call = close_call or abs(distance - radius) < TOO_CLOSE
                if distance < radius:
                    expected.append(f"Leg {i + 1} passes danger {name}")
                    passes += 1
        if close_call:
            unsure += 1
            continue
        if got != "|".join(expected):
            failures += 1
            print(f"region {region}: route {points}: orika {got!r}, shapely {'|'.join(expected)!r}")
    print(f"region {region}: {len(routes)} routes, {crossings} legs over land, {passes} passes of a circle, "
          f"{unsure} too close to call")
    if crossings < ROUTES // 20 or passes < 5:
        print(f"region {region}: too few warnings for a test")
        failures += 1
    return failures


def main():
    helper, data = sys.argv[1], sys.argv[2]
    rng = random.Random(19)
    failures = sum(check_region(helper, data, region, rng) for region in (2, 8))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
