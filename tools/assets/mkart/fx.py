"""Brush stamps and the shower's water spray (particle description + texture)."""

import math

from .draw import Canvas


def _pixels(size, shade):
    """A size x size picture whose every pixel is shade(dx, dy), the pixel
    centre's offset from the middle in radii, as premultiplied (b, g, r, a) bytes."""
    cv = Canvas(size, size)
    data = cv.surface.get_data()
    stride = cv.surface.get_stride()
    r = size / 2.0
    for y in range(size):
        for x in range(size):
            o = y * stride + x * 4
            data[o:o + 4] = shade((x + 0.5 - r) / r, (y + 0.5 - r) / r)
    cv.surface.mark_dirty()
    return cv


def soft_stamp(size, core=0.35):
    """A white round stamp: opaque in the middle, alpha falling off smoothly
    (smoothstep) to nothing at the rim."""
    def shade(dx, dy):
        d = math.hypot(dx, dy)
        t = 0.0 if d >= 1 else (1.0 if d <= core else 1 - (d - core) / (1 - core))
        a = int(round(255 * t * t * (3 - 2 * t)))
        return bytes((a, a, a, a))  # premultiplied white
    return _pixels(size, shade)


def bar():
    return soft_stamp(64)


def big_bar():
    return soft_stamp(150, 0.4)


def drop():
    """One water drop of the spray: a pale blue, soft-edged bead with a highlight."""
    def shade(dx, dy):
        t = max(0.0, 1 - math.hypot(dx, dy))
        a = min(1.0, t * 1.8) ** 1.5
        hl = max(0.0, 1 - math.hypot(dx + 0.3, dy + 0.3) * 2.5)
        rr, gg, bb = 0.78 + 0.22 * hl, 0.9 + 0.1 * hl, 1.0
        return bytes((int(bb * a * 255), int(gg * a * 255), int(rr * a * 255), int(a * 255)))
    return _pixels(32, shade)


# Gravity-mode emitter: drops leave the shower head downwards in a cone and fall.
SPRAY = {
    "configName": "shower",
    "emitterType": 0,
    "maxParticles": 160,
    "duration": -1.0,
    "particleLifespan": 0.7,
    "particleLifespanVariance": 0.2,
    "emissionRate": 220.0,
    "angle": 270.0,
    "angleVariance": 14.0,
    "speed": 320.0,
    "speedVariance": 70.0,
    "gravityx": 0.0,
    "gravityy": -600.0,
    "radialAcceleration": 0.0,
    "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0,
    "tangentialAccelVariance": 0.0,
    "sourcePositionx": 0.0,
    "sourcePositiony": 0.0,
    "sourcePositionVariancex": 40.0,
    "sourcePositionVariancey": 4.0,
    "startParticleSize": 18.0,
    "startParticleSizeVariance": 6.0,
    "finishParticleSize": 10.0,
    "finishParticleSizeVariance": 4.0,
    "rotationStart": 0.0,
    "rotationStartVariance": 0.0,
    "rotationEnd": 0.0,
    "rotationEndVariance": 0.0,
    "startColorRed": 0.85,
    "startColorGreen": 0.95,
    "startColorBlue": 1.0,
    "startColorAlpha": 0.95,
    "startColorVarianceRed": 0.05,
    "startColorVarianceGreen": 0.05,
    "startColorVarianceBlue": 0.0,
    "startColorVarianceAlpha": 0.05,
    "finishColorRed": 0.6,
    "finishColorGreen": 0.85,
    "finishColorBlue": 1.0,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0,
    "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "maxRadius": 0.0,
    "maxRadiusVariance": 0.0,
    "minRadius": 0.0,
    "rotatePerSecond": 0.0,
    "rotatePerSecondVariance": 0.0,
    "blendFuncSource": 770,       # GL_SRC_ALPHA (the texture holds straight alpha)
    "blendFuncDestination": 771,  # GL_ONE_MINUS_SRC_ALPHA
    "textureFileName": "shower_drop.png",  # beside the description
}


def _plist_value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%s</real>" % repr(v)
    return "<string>%s</string>" % v


def write_plist(path, tools, d=None):
    d = SPRAY if d is None else d
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(d):
        lines.append("\t<key>%s</key>" % k)
        lines.append("\t" + _plist_value(d[k]))
    lines += ["</dict>", "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def pictures():
    return [("bar.png", __name__, "bar", ()),
            ("big_bar.png", __name__, "big_bar", ()),
            ("spa/shower_drop.png", __name__, "drop", ())]


def others():
    return [("spa/shower.plist", __name__, "write_plist", ())]
