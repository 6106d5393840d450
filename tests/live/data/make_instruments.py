#!/usr/bin/env python3
"""Writes instruments.nmea: a recording's receiver stream with the instruments'
sentences beside RMC.

One second of the capture is 480 bytes (4800 bit/s), its sentences padded with
blanks. The own ship runs north at 6 knots from 35 22.50 N 139 50.00 E. Every
second: GGA (differential, 9 satellites, HDOP 0.8), GSA (3D), HDT (005.0), the
apparent wind (045 from the bow, 12.5 knots) and the true wind (310, 6.2 m/s),
ZDA; DPT (12.3 m below the transducer, offset +0.5 m) until second 29 only;
VHW (5.4 knots) every other second; MTW (18.5 C) every tenth.
Run it again after a change and commit both files.
"""

SECONDS = 60
LAT0 = 35 + 22.5 / 60
KNOTS = 6.0


def checksummed(body):
    total = 0
    for c in body:
        total ^= ord(c)
    return "$%s*%02X\r\n" % (body, total)


def main():
    out = []
    for s in range(SECONDS):
        hhmmss = "0300%02d" % s
        lat = LAT0 + KNOTS * s / 3600 / 60
        minutes = (lat - 35) * 60
        bodies = [
            "GPGGA,%s.00,35%07.4f,N,13950.0000,E,2,09,0.8,12.0,M,36.7,M,,0000" % (hhmmss, minutes),
            "GPRMC,%s.00,A,35%07.4f,N,13950.0000,E,006.0,000.0,030324,,,D" % (hhmmss, minutes),
            "GPGSA,A,3,02,05,07,09,13,16,20,26,30,,,,1.5,0.8,1.2",
            "HEHDT,005.0,T",
            "WIMWV,045.0,R,12.5,N,A",
            "WIMWV,310.0,T,6.2,M,A",
            "GPZDA,%s.00,03,03,2024,00,00" % hhmmss,
        ]
        if s < 30:
            bodies.append("SDDPT,12.3,0.5")
        if s % 2 == 0:
            bodies.append("VWVHW,,T,,M,5.4,N,10.0,K")
        if s % 10 == 0:
            bodies.append("YXMTW,18.5,C")
        chunk = "".join(checksummed(b) for b in bodies)
        assert len(chunk) <= 480, (s, len(chunk))
        out.append(chunk + " " * (480 - len(chunk)))
    with open(__file__.replace("make_instruments.py", "instruments.nmea"), "w", newline="") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
