"""The page's fonts: DejaVu cut down to the characters the game can show.

Kept: Basic Latin and Latin-1, Latin Extended-A, General Punctuation, the euro
and trade mark signs and the replacement character (what the text layer draws
for broken UTF-8). Hinting, kerning and the missing-glyph box stay, so the kept
characters rasterise exactly as from the whole font, and a character outside
the set (a promoted title's name may carry any) draws DejaVu's missing-glyph
box at its usual width instead of nothing.
"""
import io
import sys

KEPT = ([(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x2000, 0x206F)] +
        [(c, c) for c in (0x20AC, 0x2122, 0xFFFD)])


def unicodes():
    return [c for first, last in KEPT for c in range(first, last + 1)]


def subset(path):
    """The bytes of the font at `path` cut down to KEPT."""
    try:
        from fontTools import subset as ft_subset
        from fontTools.ttLib import TTFont
    except ImportError:
        print("pack_assets: fontTools is missing (python3-fonttools, scripts/install-deps); "
              "the page gets the whole font %s" % path, file=sys.stderr)
        with open(path, "rb") as f:
            return f.read()
    options = ft_subset.Options()
    options.notdef_outline = True
    options.hinting = True
    options.legacy_kern = True
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # FontForge's time stamp: nothing reads it.
    options.drop_tables = ["FFTM"]
    font = TTFont(path)
    subsetter = ft_subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes())
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()
