#!/usr/bin/env python3
"""Records the fuzz targets' seed corpus from simulated-panel traffic.

Runs trevolan-panelsim on the LAN link and trevolan-cli against it (a receive and a send of a
few pages on a few models and link profiles), reads the frames the panel prints ("<<" request,
">>" answer) and writes them, shaped for each target, into tests/fuzz/seeds/<target>/.

    scripts/record-fuzz-seeds.py [build-dir]     (default: build; needs its stage/bin)
"""
import hashlib
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
BIN = BUILD / "stage" / "bin"
SEEDS = ROOT / "tests" / "fuzz" / "seeds"

# (model, profile, page) jobs over the LAN link: a few models, profiles and kinds of page.
JOBS = [(12, 2, "05"), (12, 1, "11"), (5, 1, "01"), (9, 2, "05"), (3, 2, "19"), (7, 2, "08")]
TREAD, TWRITE, TSTORICO_IDX, TSTORICO_DATA = 1, 0, 6, 7


def traffic(model, profile, page):
    """The request and answer frames of a receive and a send of one page."""
    requests, answers = [], []
    with tempfile.TemporaryDirectory() as tmp:
        image = os.path.join(tmp, "plant.map")
        panel = subprocess.Popen([str(BIN / "trevolan-panelsim"), "--model", str(model), "--lan", "0"],
                                 stdout=subprocess.PIPE, text=True)
        try:
            where = panel.stdout.readline().split()[-1]
            for command in ("receive", "send"):
                subprocess.run([str(BIN / "trevolan-cli"), command, "--model", str(model), "--image", image,
                                "--profile", str(profile), "--page", page, "--lan", where],
                               check=True, stdout=subprocess.DEVNULL, timeout=120)
        finally:
            panel.terminate()
            out, _ = panel.communicate(timeout=10)
    for line in out.splitlines():
        if line.startswith("<< "):
            requests.append(bytes.fromhex(line[3:]))
        elif line.startswith(">> ") and "(" not in line:
            answers.append(bytes.fromhex(line[3:]))
    return requests, answers


def put(target, data):
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def main():
    for model, profile, page in JOBS:
        requests, answers = traffic(model, profile, page)
        if not requests or not answers:
            sys.exit(f"no traffic recorded for model {model} profile {profile} page {page}")
        for a in answers[:12]:
            for mode in (TREAD, TWRITE, TSTORICO_IDX, TSTORICO_DATA):
                put("fuzz_frames", bytes([mode * 6 + profile]) + a)
            put("fuzz_usbreports", (bytes([0x3F, len(a)]) + a).ljust(64, b"\0")[:64])
        stream = b"".join(answers[:8])
        put("fuzz_collector", bytes([70, 5]) + b"\x00noise" + stream)
        put("fuzz_collector", bytes([20, 1]) + stream)
        put("fuzz_panelsim", bytes([0x10]) + b"".join(requests[:16]))
        put("fuzz_panelsim", bytes([0x31]) + b"".join(requests[1:16]))
        # One package per answer, at the addresses of a page's first rows.
        records = b""
        for n, a in enumerate(answers[1:9]):
            address = 0x0400 + 64 * n
            records += bytes([address >> 8, address & 0xFF, 1, min(len(a), 64) - 1, 0, len(a)]) + a
        put("fuzz_store", bytes([profile - 1 + 4 * 0]) + records)
    for greeting in (b"4321 Connected\r\n", b"4321 Conn", b"\r\n12 Connected", b"1234 Ready\r\n1234 Connected\r\n"):
        put("fuzz_greeting", bytes([3]) + greeting)
    put("fuzz_greeting", bytes([0]) + bytes.fromhex("F041B3F7") + b"77 Connected\n")


if __name__ == "__main__":
    main()
