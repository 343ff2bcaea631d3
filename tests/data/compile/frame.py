#!/usr/bin/env python3
"""Frames a hand-written memory listing (.mem) as the S-record file the terminal loads.

Listing format: '#' starts a comment; 'type S1' or 'type S2' sets the record type; '@hhhhhh' starts a
new run of records at that address (each block of the image is its own run); hex byte pairs follow,
anywhere on the lines; 'end' appends the end record S9030000FC. A run is cut into records of 16
data bytes, the address rising by 0x10; the checksum is the one's complement of the low byte of the
sum of count, address and data bytes. Lines end with CR LF.

Usage: frame.py listing.mem > golden.s20
"""
import sys


def main(path):
    width = 6
    runs = []
    end = False
    for raw in open(path, encoding="ascii"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("type"):
            width = 4 if line.split()[1] == "S1" else 6
            continue
        if line == "end":
            end = True
            continue
        for tok in line.split():
            if tok.startswith("@"):
                runs.append([int(tok[1:], 16), []])
            else:
                assert len(tok) == 2, tok
                runs[-1][1].append(int(tok, 16))
    out = []
    kind = "S1" if width == 4 else "S2"
    mask = (1 << (4 * width)) - 1
    for addr, data in runs:
        pos = 0
        addr &= mask
        while True:
            chunk = data[pos:pos + 16]
            count = width // 2 + len(chunk) + 1
            body = [count] + list(addr.to_bytes(width // 2, "big")) + chunk
            csum = (~sum(body)) & 0xFF
            out.append(kind + "".join("%02X" % b for b in body) + "%02X" % csum)
            pos += 16
            if pos >= len(data):
                break
            addr = (addr + 0x10) & mask
    if end:
        out.append("S9030000FC")
    sys.stdout.buffer.write(("\r\n".join(out) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main(sys.argv[1])
