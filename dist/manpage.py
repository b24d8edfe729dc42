#!/usr/bin/env python3
"""Writes the program's man page (section 6) from its own --help text, so that
the options are described in one place.

    manpage.py --program PATH --name NAME --version VERSION --date YYYY-MM-DD --out FILE
"""
import argparse
import re
import subprocess
import sys


def roff(text):
    """Text made safe for roff: backslashes, hyphens of options, leading dots."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text)


def options(help_text):
    """(names, description) for each option line of the help's list."""
    entries = []
    for line in help_text.splitlines():
        m = re.match(r"^  (-\S.*?)(?:\s{2,}(.*))?$", line)
        if m:
            entries.append([m.group(1), m.group(2) or ""])
        elif entries and re.match(r"^\s{10,}\S", line):
            entries[-1][1] += " " + line.strip()
    return entries


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--program", required=True)
    ap.add_argument("--name", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--date", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    help_text = subprocess.run([a.program, "--help"], check=True, capture_output=True,
                               text=True).stdout
    usage = help_text.split("\n\n", 1)[0]
    synopsis = [re.sub(r"^(usage:)?\s*makeover\b\s*", "", l) for l in usage.splitlines()]
    listed = options(help_text)
    if not listed:
        print("manpage: no options found in %s --help" % a.program, file=sys.stderr)
        return 1
    page = [
        '.TH %s 6 "%s" "%s %s" "Games"' % (a.name.upper(), a.date, a.name, a.version),
        ".SH NAME",
        "%s \\- a makeover game: spa, make\\-up and dress\\-up" % roff(a.name),
        ".SH SYNOPSIS",
        ".nf",
        ".B %s" % roff(a.name),
    ]
    page += [roff("    " + s.strip()) for s in synopsis if s.strip()]
    page += [
        ".fi",
        ".SH DESCRIPTION",
        "Plays Makeover Salon in a window: treat a girl's face at the spa, make her up "
        "where the finger passes, dress her in the closet and save pictures of her. The "
        "mouse is one finger, Escape is the Back key and F1 the Menu key.",
        ".PP",
        "With \\fB\\-\\-headless\\fR it plays without a window, a frame being exactly "
        "1/60 s, so that a script repeats to the pixel.",
        ".SH OPTIONS",
    ]
    for names, text in listed:
        page += [".TP", ".B %s" % roff(names), roff(text)]
    page += [
        ".SH FILES",
        ".TP",
        ".I $XDG_DATA_HOME/makeover\\-salon/",
        "The settings and the saved pictures (\\fIfiles/\\fR); "
        "\\fI~/.local/share/makeover\\-salon/\\fR when XDG_DATA_HOME is not set.",
        ".SH EXIT STATUS",
        "0 when the game or the script ends; 1 on an error while playing; 2 for a bad "
        "option.",
    ]
    with open(a.out, "w") as f:
        f.write("\n".join(page) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
