"""orika's sun altitude (navmath/sun_position) against python3-ephem's, at
random moments from 1950 to 2100 and places from 85 S to 85 N.

Usage: sun_position_test.py SUN_ALTITUDE_LINES
"""
import datetime
import math
import random
import subprocess
import sys

import ephem

# The low-precision algorithm is good to about 0.01 degree in these years.
TOLERANCE_DEG = 0.03
UTC = datetime.timezone.utc


def ephem_altitude(lat, lon, seconds):
    observer = ephem.Observer()
    observer.lat, observer.lon = str(lat), str(lon)
    observer.elevation = 0
    observer.pressure = 0  # no refraction: the geometric altitude
    observer.date = ephem.Date(datetime.datetime.fromtimestamp(seconds, UTC).replace(tzinfo=None))
    sun = ephem.Sun()
    sun.compute(observer)
    return math.degrees(sun.alt)


def main():
    rng = random.Random(19)
    first = int(datetime.datetime(1950, 1, 1, tzinfo=UTC).timestamp())
    last = int(datetime.datetime(2100, 1, 1, tzinfo=UTC).timestamp())
    cases = [(rng.randint(first, last), rng.uniform(-85, 85), rng.uniform(-180, 180)) for _ in range(3000)]
    # Moments before 1970 too, and a longitude given as 0 to 360 east.
    cases += [(-86400 * 365 * 10, 35.45, 139.65), (1718962800, 37.8, 237.6)]
    lines = "".join(f"{t} {lat:.6f} {lon:.6f}\n" for t, lat, lon in cases)
    out = subprocess.run([sys.argv[1]], input=lines, capture_output=True, text=True, check=True).stdout.split()
    if len(out) != len(cases):
        print(f"{len(out)} altitudes for {len(cases)} lines")
        return 1
    worst = max((abs(float(got) - ephem_altitude(lat, lon - 360 if lon > 180 else lon, t)), t, lat, lon)
                for (t, lat, lon), got in zip(cases, out))
    print(f"largest difference {worst[0]:.4f} degree at {worst[1:]}")
    return 0 if worst[0] <= TOLERANCE_DEG else 1


if __name__ == "__main__":
    sys.exit(main())
