"""Writes the reference model's random inputs, unchecked, for runs that compare one build's output
with another's byte for byte (scripts/platforms.sh): cases.py KIND COUNT [SEED] > FILE
  cases  "scheme;12 input texts" lines for the dump (compare.py's cases)
  texts  the text-conversion lines of texts.py, for the dump's --texts mode
  batch  the cases of `cases` as airwash-calc --batch CSV"""
import sys

import compare
import reference
import texts


def main():
    kind, count = sys.argv[1], int(sys.argv[2])
    if kind == "texts":
        lines, _ = texts.draw(count, int(sys.argv[3]) if len(sys.argv) > 3 else 15122026)
    else:
        lines = compare.draw(count, int(sys.argv[3]) if len(sys.argv) > 3 else 20261215)
        if kind == "batch":
            lines = [",".join(["scheme"] + reference.INPUTS)] + [l.replace(";", ",") for l in lines]
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode())


if __name__ == "__main__":
    main()
