"""The sun's altitudes of sun_palette_table.txt, checked against python3-ephem."""
import datetime
import math
import pathlib
import sys

import ephem

TABLE = pathlib.Path(__file__).parent / "data" / "sun_palette_table.txt"


def ephem_altitude(lat, lon, utc):
    observer = ephem.Observer()
    observer.lat, observer.lon = str(lat), str(lon)
    observer.elevation = 0
    observer.pressure = 0  # no refraction: the geometric altitude
    observer.date = ephem.Date(datetime.datetime.strptime(utc, "%Y-%m-%dT%H:%M:%SZ"))
    sun = ephem.Sun()
    sun.compute(observer)
    return math.degrees(sun.alt)


def main():
    rows = 0
    wrong = []
    for line in TABLE.read_text().splitlines():
        fields = line.split("#")[0].split()
        if not fields:
            continue
        lat, lon, utc, listed = float(fields[0]), float(fields[1]), fields[2], float(fields[3])
        rows += 1
        got = ephem_altitude(lat, lon, utc)
        if abs(got - listed) > 0.0006:
            wrong.append(f"{line.strip()}: ephem says {got:.3f}")
    for w in wrong:
        print(w)
    print(f"{rows} rows, {len(wrong)} wrong")
    return 1 if wrong or rows < 1 else 0


if __name__ == "__main__":
    sys.exit(main())
