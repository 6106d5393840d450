#!/usr/bin/env python3
"""Writes instrument_sentences.nmea: hand-made instrument sentences with every
form of their fields (full, empty, other units and talkers, signs, letters for
numbers, wrong and lower-case checksums, none, cut short), for the checks
against independent parsers. Run it again after a change and commit both files.
"""

BODIES = [
    "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
    "GNGGA,001043.00,4404.14036,N,12118.85961,W,4,12,0.98,1113.0,M,-21.3,M,1.0,0000",
    "GPGGA,235947.000,,,,,0,00,,,M,,M,,",
    "GPGGA,123519,4807.038,N,01131.000,E,,,,,,,,,",
    "GPGGA,123519,4807.038,N,01131.000,E,6,04,2.5,545.4,M,46.9,M,,",
    "GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
    "GNGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47,2",
    "GPGSA,A,1,,,,,,,,,,,,,,,",
    "GPGSA,M,2,04,05,,,,,,,,,,,3.5,2.3,",
    "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K",
    "GPVTG,,T,,M,0.021,N,0.039,K,A",
    "GPVTG,054.7,T,,M,,N,010.2,K,D",
    "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,N",
    "GPVTG,054.7,034.4,005.5,010.2",
    "HEHDT,274.07,T",
    "HEHDT,274.07,",
    "HEHDT,274.07,M",
    "HEHDT,,T",
    "HCHDM,238.5,M",
    "HCHDM,,M",
    "HCHDG,98.3,0.5,E,12.6,W",
    "HCHDG,1.0,2.0,W,7.1,E",
    "HCHDG,359.0,2.0,E,,",
    "HCHDG,271.1,,,,",
    "SDDBT,17.0,f,5.1,M,2.8,F",
    "SDDBT,17.0,f,,M,,F",
    "SDDBT,,f,,M,2.8,F",
    "SDDBT,,f,,M,,F",
    "SDDBT,17.0,M,5.1,f,,F",
    "INDPT,2.3,0.0",
    "SDDPT,5.2,-1.5,100",
    "SDDPT,12.0,0.5",
    "SDDPT,12.0,",
    "SDDPT,-5.2,0.5",
    "WIMWV,045.0,R,12.5,N,A",
    "WIMWV,310.5,T,6.2,M,A",
    "IIMWV,090,R,20.0,K,A",
    "IIMWV,180,T,10,S,A",
    "IIMWV,180,R,,N,A",
    "WIMWV,045.0,R,12.5,N,V",
    "WIMWV,045.0,,12.5,N,A",
    "VWVHW,120.0,T,127.0,M,5.2,N,9.6,K",
    "VWVHW,,T,,M,,N,9.6,K",
    "VWVHW,,,,,,,,",
    "INMTW,18.5,C",
    "YXMTW,-1.5,C",
    "YXMTW,65.3,F",
    "GPZDA,201530.00,04,07,2002,00,00",
    "GNZDA,000001.25,29,02,2024,-09,00",
    "GPZDA,201530.00,,,,,",
    "GPZDA,201530.00,30,02,2024,,",
    "GPZDA,201530.00,04,07,02,,",
]


def checksum(body):
    total = 0
    for c in body:
        total ^= ord(c)
    return total


def main():
    lines = ["$%s*%02X" % (b, checksum(b)) for b in BODIES]
    first = BODIES[0]
    lines += [
        "$%s*%02x" % ("GPGGA,123519,4807.038,N,01131.000,E,1,08,1.0,545.4,M,46.9,M,,",
                      checksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,1.0,545.4,M,46.9,M,,")),
        "$%s*%02X" % (first, checksum(first) ^ 1),                 # a wrong checksum
        "$GPGGA,123519,4807.038,N,01131.000,E,2,05,1.5,545.4,M,46.9,M,,",  # none, every field
        "$GPGGA,123519,4807.038,N,01131.000,E,2,05,1.5",             # none, cut short
        "$SDDPT,7.5,0.3",                                            # none, every field
        "$SDDBT,17.0,f,5.1",                                         # none, cut short
    ]
    with open(__file__.replace("make_instrument_sentences.py", "instrument_sentences.nmea"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


if __name__ == "__main__":
    main()
