#!/usr/bin/env python3
"""Compares two renders of the host tool (32-bit float WAV) from the Linux and the Windows module.

  compare-wav.py LINUX.wav WINDOWS.wav --tolerance T     same format and length, the same onset
                                                         and echo peak in every channel, every
                                                         sample within T
  compare-wav.py LINUX.wav WINDOWS.wav --level-db D      same format and length, RMS of every
                                                         channel within D dB

Prints what it measured on one line; exits 1 when the renders don't agree.
"""
import argparse
import math
import struct
import sys


def read_float_wav(path):
    data = open(path, "rb").read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    fmt = None
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif chunk == b"data":
            if fmt is None or fmt[5] != 32:
                raise ValueError(f"{path}: not 32-bit samples")
            count = size // 4
            samples = struct.unpack(f"<{count}f", body[:count * 4])
            channels = fmt[1]
            return fmt, [samples[c::channels] for c in range(channels)]
        pos += 8 + size + (size & 1)
    raise ValueError(f"{path}: no data chunk")


def onset(channel):
    return next((i for i, x in enumerate(channel) if x != 0.0), -1)


def echo_peak(channel):
    """The loudest sample after the first 64: the delayed impulse, past the dry one."""
    return max(range(64, len(channel)), key=lambda i: abs(channel[i]), default=-1)


def rms(channel):
    return math.sqrt(sum(x * x for x in channel) / max(1, len(channel)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux")
    parser.add_argument("windows")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--tolerance", type=float)
    group.add_argument("--level-db", type=float)
    args = parser.parse_args()

    linux_fmt, linux = read_float_wav(args.linux)
    windows_fmt, windows = read_float_wav(args.windows)
    problems = []

    if linux_fmt != windows_fmt:
        problems.append(f"formats differ: {linux_fmt} vs {windows_fmt}")
    if [len(c) for c in linux] != [len(c) for c in windows]:
        problems.append("lengths differ")

    report = []
    for index, (a, b) in enumerate(zip(linux, windows)):
        if args.tolerance is not None:
            differing = sum(1 for x, y in zip(a, b) if x != y)
            largest = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
            report.append(f"ch{index}: onset {onset(a)}/{onset(b)}, echo peak {echo_peak(a)}/{echo_peak(b)}, "
                          f"{differing} of {len(a)} samples differ, largest difference {largest:.3g}")
            if onset(a) != onset(b) or echo_peak(a) != echo_peak(b):
                problems.append(f"channel {index}: onset {onset(a)} vs {onset(b)}, "
                                f"echo peak {echo_peak(a)} vs {echo_peak(b)}")
            if largest > args.tolerance:
                problems.append(f"channel {index}: difference {largest:.3g} over {args.tolerance:.3g}")
        else:
            ra, rb = rms(a), rms(b)
            db = 20.0 * math.log10(rb / ra) if ra > 0.0 and rb > 0.0 else math.inf
            report.append(f"ch{index}: rms {ra:.6g}/{rb:.6g} ({db:+.3f} dB)")
            if not abs(db) <= args.level_db:
                problems.append(f"channel {index}: level differs by {db:+.3f} dB")

    print("; ".join(report))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
