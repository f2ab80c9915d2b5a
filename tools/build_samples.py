#!/usr/bin/env python3
"""Write the sample texts (UTF-8 sources in tools/samples) as GB2312 files
with CR LF line ends, the form the reader expects."""
import argparse
import os


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("sources")
    ap.add_argument("output")
    args = ap.parse_args()
    os.makedirs(args.output, exist_ok=True)
    for name in sorted(os.listdir(args.sources)):
        stem, ext = os.path.splitext(name)
        if ext != ".txt":
            continue
        with open(os.path.join(args.sources, name), encoding="utf-8") as f:
            lines = f.read().splitlines()
        text = "".join(line + "\r\n" for line in lines).encode("gb2312")
        with open(os.path.join(args.output, stem + ".GB"), "wb") as f:
            f.write(text)
        print(f"samples/{stem}.GB: {len(lines)} lines, {len(text)} bytes")


if __name__ == "__main__":
    main()
