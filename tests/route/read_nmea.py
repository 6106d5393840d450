#!/usr/bin/python3
"""Reads NMEA 0183 sentences with pynmea2, an independent parser, and prints each
as TALKERTYPE|field|field|... (checksums are checked; a bad one is an error).

  read_nmea.py FILE                every line of a file
  read_nmea.py tcp://HOST:PORT N   the first N sentences from a TCP server
  read_nmea.py /dev/pts/N N        the first N sentences from a terminal device
"""
import socket
import sys
import termios
import tty

import pynmea2


def stream(source):
    if source.startswith("tcp://"):
        host, port = source[len("tcp://"):].rsplit(":", 1)
        conn = socket.create_connection((host, int(port)), timeout=20)
        print("connected", flush=True)
        return conn.makefile("rb")
    f = open(source, "rb", buffering=0)
    if f.isatty():
        tty.setraw(f.fileno(), termios.TCSANOW)
    return f


def main():
    source = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else None
    f = stream(source)
    count = 0
    while wanted is None or count < wanted:
        line = f.readline()
        if not line:
            break
        if not line.endswith(b"\r\n"):
            sys.exit("no CR LF at the end of %r" % line)
        text = line.decode("ascii")[:-2]
        if len(line) > 82:
            sys.exit("longer than 82 bytes: %r" % line)
        msg = pynmea2.parse(text, check=True)
        print("|".join([msg.talker + msg.sentence_type] + msg.data), flush=True)
        count += 1


main()
