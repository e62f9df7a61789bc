#!/usr/bin/env python3
"""Writes the twenty factory preset documents into resources/presets/ from the
one table below, byte for byte as the plug-in ships them. It first checks its
ids, shared values and preset values against the plug-in's parameter table.

    make_factory_presets.py            write the files
    make_factory_presets.py --check    compare the committed files, exit 1 on any difference

The documents are parameter documents: UTF-8 without a byte-order mark, lines
ended by a single line feed, PARAM elements in a fixed order of their own.
"""

import argparse
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
PARAMETER_TABLE = REPO / "parameters" / "ParameterTable.h"

# Every id in the order the documents list them, and how many decimals its value gets.
PARAM_ORDER = [
    ("autoGainOn", 1), ("autoRelease", 1), ("bypassOn", 1), ("clarity", 2), ("depth", 2),
    ("detail", 2), ("detectorPeak", 1), ("drive", 2), ("dualMono", 1), ("inputGain", 2),
    ("kneeHard", 1), ("mix", 2), ("mode", 1), ("outputGain", 2), ("releaseMs", 2),
    ("safeMode", 1), ("scHpf", 1), ("threshold", 2), ("tilt", 2), ("trafoOn", 1),
    ("outputHpf", 1), ("outputLpf", 1),
]

# Values that every factory preset shares.
COMMON = {"autoGainOn": 0, "bypassOn": 0, "mix": 1, "safeMode": 1,
          "outputHpf": 0, "outputLpf": 20001, "trafoOn": 1}

COLUMNS = ["inputGain", "outputGain", "threshold", "releaseMs", "autoRelease", "kneeHard",
           "detectorPeak", "dualMono", "mode", "scHpf", "depth", "tilt", "clarity", "drive", "detail"]

PRESETS = [
    # name                     in      out    thresh   release  aRel knee peak dual mode scHpf depth   tilt  clarity drive detail
    ("808 Texture",            6.15,  0.00, -19.83, 477.01, 0, 0, 1, 0, 0, 20,   1.58, 0.58, -12.00, 0.63, 0.00),
    ("Acoustic Guitar Juice",  5.06, -0.97, -31.57, 135.50, 0, 0, 0, 1, 1, 20,   1.39, 2.68,   7.15, 0.60, 1.97),
    ("Crunchy Mess",           0.00,  0.00, -18.00, 100.00, 0, 1, 0, 1, 1, 20,   8.44, 0.00,  -5.53, 1.00, 4.21),
    ("Default",                0.00,  0.00, -18.00, 100.00, 0, 0, 1, 0, 0, 20,   0.00, 0.00,   0.00, 0.00, 0.00),
    ("Exciting Mix Bus",       0.00,  1.15, -18.00,  35.54, 0, 0, 1, 0, 0, 20,   0.36, 0.41,   0.70, 0.16, 1.13),
    ("Huge Drum Rooms",        6.66, -0.48, -25.57, 204.13, 0, 0, 1, 1, 0, 20,  13.22, 0.00,  -1.47, 0.70, 2.07),
    ("I Like It Hot",          4.00, -4.00, -18.00, 100.00, 0, 0, 1, 1, 3, 20,   4.00, 0.00,   0.00, 0.80, 0.50),
    ("Kick Attack",            4.28, -2.41, -23.23,  82.10, 0, 0, 1, 0, 3, 20,   7.10, 0.00,   6.88, 0.21, 0.00),
    ("Loop Destroyer",         3.50,  1.64, -22.77, 321.79, 0, 1, 1, 0, 2, 20,   6.29, 0.56,   0.83, 1.00, 1.59),
    ("Loop Enhancer 1",        0.00,  2.96, -18.36, 100.00, 0, 1, 1, 0, 2, 20,   0.00, 0.00,   2.67, 0.17, 1.59),
    ("Loop Enhancer 2",        2.17,  1.64, -14.81, 321.79, 0, 1, 1, 0, 2, 20,   6.29, 0.56,   0.83, 0.17, 1.59),
    ("Master Touch",           0.00,  0.33, -18.49, 205.71, 0, 0, 0, 0, 3, 20,   0.92, 0.00,   0.31, 0.14, 0.99),
    ("Overheads Smoother",     3.17, -0.97, -25.63, 100.00, 0, 0, 1, 1, 0, 20,  -7.46, 0.71,   0.95, 0.51, 3.36),
    ("Perfect Voice Leveler",  1.56,  2.23, -19.61, 144.87, 1, 0, 0, 0, 0, 70,   0.00, 0.00,   0.36, 0.10, 4.80),
    ("RockNRoll Vox",          3.49,  2.26, -23.51,  10.00, 1, 0, 0, 0, 1, 70, -24.00, 0.00,   0.36, 0.85, 0.00),
    ("Smooth",                 6.00, -6.00, -23.00, 100.00, 0, 0, 0, 0, 1, 20,   2.00, 0.00,   1.00, 0.05, 0.50),
    ("Snare Top",              7.32,  0.00, -23.51, 100.00, 0, 1, 1, 0, 2, 20,   2.89, 0.00,   2.85, 0.60, 0.00),
    ("Sticky",                 4.00, -4.00, -20.00, 100.00, 0, 0, 1, 1, 0, 20,   1.00, 0.00,   0.00, 0.15, 1.00),
    ("The One",                2.00, -2.00, -18.00, 100.00, 0, 0, 1, 0, 0, 20,   0.00, 1.00,   1.00, 0.00, 1.50),
    ("Vocal Push",            14.00, -5.03, -23.08, 162.75, 0, 0, 1, 0, 1, 70, -24.00, 0.00,   0.36, 0.10, 4.40),
]


def preset_values(row):
    values = dict(COMMON)
    values.update(zip(COLUMNS, row[1:]))
    return values


def format_value(value, decimals):
    text = f"{value:.{decimals}f}"
    return "0." + "0" * decimals if text.startswith("-") and float(text) == 0 else text


def preset_document(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "",
             '<PARAMETERS_TOLV filterOffSentinelsVersion="1">']
    for param_id, decimals in PARAM_ORDER:
        lines.append(f'  <PARAM id="{param_id}" value="{format_value(values[param_id], decimals)}"/>')
    lines.append("</PARAMETERS_TOLV>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def expected_files():
    return {row[0] + ".qel": preset_document(preset_values(row)) for row in PRESETS}


ROW = re.compile(r'^\s*\{ id::(\w+),\s*"[^"]*",\s*Group::\w+,\s*Kind::\w+,\s*'
                 r'(-?[\d.]+)f,\s*(-?[\d.]+)f,\s*(-?[\d.]+)f,\s*(-?[\d.]+)f,')


def parameter_table(path=PARAMETER_TABLE):
    """The plug-in's parameter rows: id -> (start, end, interval, default)."""
    rows = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if match:
            name, start, end, interval, default = match.groups()
            rows[name] = (float(start), float(end), float(interval), float(default))
    return rows


def table_problems(rows):
    """Where this generator and the parameter table disagree."""
    problems = []
    ids = [param_id for param_id, _ in PARAM_ORDER]
    if sorted(ids) != sorted(rows):
        problems.append(f"parameter table: ids {sorted(rows)}, generator {sorted(ids)}")
        return problems
    for param_id, value in COMMON.items():
        if value != rows[param_id][3]:
            problems.append(f"{param_id}: shared value {value}, default {rows[param_id][3]}")
    for row in PRESETS:
        for param_id, value in preset_values(row).items():
            start, end, interval, _default = rows[param_id]
            whole = interval == 1.0
            if not start <= value <= end or (whole and value != int(value)):
                problems.append(f"{row[0]}: {param_id} = {value} outside {start} ... {end}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--dir", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "resources" / "presets")
    args = parser.parse_args()

    problems = table_problems(parameter_table())
    if problems:
        for line in problems:
            print(line)
        return 1

    files = expected_files()
    if not args.check:
        args.dir.mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (args.dir / name).write_bytes(data)
        return 0

    for name, data in files.items():
        path = args.dir / name
        if not path.is_file():
            problems.append(f"{name}: missing")
        elif path.read_bytes() != data:
            problems.append(f"{name}: differs ({path.stat().st_size} bytes, expected {len(data)})")
    strays = sorted(p.name for p in args.dir.glob("*.qel") if p.name not in files)
    problems += [f"{name}: not a factory preset" for name in strays]
    for line in problems:
        print(line)
    print(f"{len(files) - len(problems)} passed, {len(problems)} failed" if problems else
          f"{len(files)} factory presets match")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
