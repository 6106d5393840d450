#!/usr/bin/env python3
"""Sends a receiver's stream over UDP on loopback: an RMC sentence every second
and AIS position reports of 200 vessels round it at RATE messages a second.
    bench/ais_feeder.py PORT [RATE]"""
import math
import socket
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "live" / "data"))
from make_encounter import LAT0, LON0, position_report, rmc  # noqa: E402

port = int(sys.argv[1])
rate = float(sys.argv[2]) if len(sys.argv) > 2 else 50.0
out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
start = time.monotonic()
sent = 0
second = -1
while True:
    now = time.monotonic() - start
    if int(now) != second:
        second = int(now)
        out.sendto(rmc(second % 3600, LAT0, LON0).encode(), ("127.0.0.1", port))
    vessel = sent % 200
    angle = vessel * 2 * math.pi / 200
    lat = LAT0 + 0.05 * math.cos(angle) + 0.0001 * now
    lon = LON0 + 0.05 * math.sin(angle)
    for line in position_report(431000000 + vessel, lat, lon, vessel % 20, (vessel * 37) % 360):
        out.sendto(line.encode(), ("127.0.0.1", port))
    sent += 1
    time.sleep(max(0.0, start + sent / rate - time.monotonic()))
