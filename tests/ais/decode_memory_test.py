"""orika --decode reads and prints as it goes, so that its memory does not grow
with the capture: its peak resident memory on a capture of 32 MB is within a few
MB of the one on a capture of a few KB (holding the capture, or its output of
about as much again, would add tens of MB).

Run: python3 decode_memory_test.py ORIKA_BINARY DATA_DIR
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ORIKA = DATA = None
LOGS = ['ais-nmea.log', 'ais-18-27.log', 'ais_unpack_sixbit.log', 'ais-nmea-type6-fid55.log']
LARGE_CAPTURE_BYTES = 32 << 20
GROWTH_LIMIT_KB = 4 << 10


def peak_kb(capture):
    """The peak resident memory of orika --decode on the capture, as GNU time
    measures it: the process it starts counts only its own pages (one this
    script started would count this script's too)."""
    with tempfile.NamedTemporaryFile('r', suffix='.txt') as report:
        subprocess.run(['/usr/bin/time', '-f', '%M', '-o', report.name, ORIKA, '--decode', capture], check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        return int(report.read())


class DecodeMemory(unittest.TestCase):
    def test_memory_does_not_grow_with_the_capture(self):
        logs = b''.join((DATA / log).read_bytes() for log in LOGS)
        with tempfile.NamedTemporaryFile(suffix='.log') as small, tempfile.NamedTemporaryFile(suffix='.log') as large:
            small.write(logs[:8192])
            small.flush()
            for _ in range(LARGE_CAPTURE_BYTES // len(logs) + 1):
                large.write(logs)
            large.flush()
            small_kb, large_kb = peak_kb(small.name), peak_kb(large.name)
        self.assertLess(large_kb - small_kb, GROWTH_LIMIT_KB, (small_kb, large_kb))


if __name__ == '__main__':
    ORIKA, DATA = sys.argv[1], Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
