#!/usr/bin/env python3
"""Writes encounter.nmea: a recording's receiver stream with RMC and AIS in it.

One second of the capture is 480 bytes (4800 bit/s), its sentences padded with
blanks. The own ship runs north at 10 knots from 35 22.50 N 139 50.00 E. A class
A target (MMSI 431000123, "SEA BREEZE") is 2 miles ahead: first crossing
eastwards at 5 knots (CPA 0.89 mile, not dangerous), from second 20 on coming
head-on at 10 knots (CPA 0, TCPA about 6 minutes: dangerous). It is last heard
at second 30; an aid to navigation (MMSI 993110001) stands to the east.
Run it again after a change and commit both files.
"""

ARMOR = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw"
SIXBIT = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ !\"#$%&'()*+,-./0123456789:;<=>?"
SECONDS = 40
LAT0, LON0 = 35 + 22.5 / 60, 139 + 50.0 / 60
KNOTS = 10.0


class Bits:
    def __init__(self):
        self.bits = ""

    def add(self, value, length):
        self.bits += format(value & ((1 << length) - 1), "0%db" % length)
        return self

    def text(self, s, chars):
        for i in range(chars):
            self.add(SIXBIT.index(s[i]) if i < len(s) else 0, 6)
        return self

    def armored(self):
        fill = (6 - len(self.bits) % 6) % 6
        padded = self.bits + "0" * fill
        return "".join(ARMOR[int(padded[i:i + 6], 2)] for i in range(0, len(padded), 6)), fill


def checksummed(body, start):
    total = 0
    for c in body:
        total ^= ord(c)
    return "%s%s*%02X\r\n" % (start, body, total)


def vdm(bits, sequence=""):
    payload, fill = bits.armored()
    parts = [payload[i:i + 60] for i in range(0, len(payload), 60)]
    out = []
    for n, part in enumerate(parts, 1):
        last = n == len(parts)
        out.append(checksummed("AIVDM,%d,%d,%s,A,%s,%d" % (len(parts), n, sequence if len(parts) > 1 else "",
                                                          part, fill if last else 0), "!"))
    return out


def position_report(mmsi, lat, lon, speed_kt, course, status=0):
    b = Bits().add(1, 6).add(0, 2).add(mmsi, 30).add(status, 4).add(-128, 8)
    b.add(round(speed_kt * 10), 10).add(1, 1).add(round(lon * 600000), 28).add(round(lat * 600000), 27)
    b.add(round(course * 10), 12).add(round(course), 9).add(0, 6).add(0, 2).add(0, 3).add(0, 1).add(0, 19)
    return vdm(b)


def static_data(mmsi, name, callsign):
    b = Bits().add(5, 6).add(0, 2).add(mmsi, 30).add(0, 2).add(0, 30).text(callsign, 7).text(name, 20)
    b.add(70, 8).add(50, 9).add(20, 9).add(5, 6).add(5, 6).add(1, 4).add(0, 4).add(0, 5).add(0, 5).add(0, 6)
    b.add(50, 8).text("TOKYO", 20).add(0, 1).add(0, 1)
    return vdm(b, "3")


def aid(mmsi, lat, lon, name):
    b = Bits().add(21, 6).add(0, 2).add(mmsi, 30).add(1, 5).text(name, 20).add(1, 1)
    b.add(round(lon * 600000), 28).add(round(lat * 600000), 27).add(0, 9).add(0, 9).add(0, 6).add(0, 6)
    b.add(1, 4).add(60, 6).add(0, 1).add(0, 8).add(0, 1).add(0, 1).add(0, 1).add(0, 1)
    return vdm(b)


def rmc(second, lat, lon):
    t = 3 * 3600 + second
    lat_min = (lat - 35) * 60
    lon_min = (lon - 139) * 60
    body = "GPRMC,%02d%02d%02d,A,35%07.4f,N,139%07.4f,E,%05.1f,000.0,030324,,,A" % (
        t // 3600, t // 60 % 60, t % 60, lat_min, lon_min, KNOTS)
    return checksummed(body, "$")


def main():
    out = []
    for s in range(SECONDS):
        own_lat = LAT0 + KNOTS * s / 3600 / 60
        lines = [rmc(s, own_lat, LON0)]
        if s == 2:
            lines += static_data(431000123, "SEA BREEZE", "JD1234")
        if s == 4:
            lines += aid(993110001, LAT0, LON0 + 1.0 / 60 / 0.8155, "DAIBA BUOY")
        if s in (6, 12, 18):
            lines += position_report(431000123, own_lat + 2.0 / 60, LON0, 5.0, 90.0)
        if s in (20, 25, 30):
            ahead = 2.0 - 20.0 * (s - 20) / 3600
            lines += position_report(431000123, own_lat + ahead / 60, LON0, 10.0, 180.0)
        chunk = "".join(lines)
        assert len(chunk) <= 480, (s, len(chunk))
        out.append(chunk + " " * (480 - len(chunk)))
    with open(__file__.replace("make_encounter.py", "encounter.nmea"), "w", newline="") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
