"""Sound: a gentle background tune that loops without a seam, and short effects
that each sound like what they accompany. Synthesised here, effects encoded as
MP3 with lame, reverb for the tune from sox."""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave
from array import array

TAU = 2 * math.pi


def write_wav(path, samples, rate):
    peak = max(1e-9, max(abs(s) for s in samples))
    g = min(1.0, 0.89 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * g)) * 32767)) for s in samples))


def note_hz(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


# --- voices --------------------------------------------------------------------

def bell(f, dur, rate, partials=((1, 1.0, 1.0), (2.0, 0.35, 1.6), (3.01, 0.12, 2.4), (4.2, 0.06, 3.5)),
         tau=0.45, attack=0.004):
    n = int(dur * rate)
    out = array("d", bytes(8 * n))
    for mult, amp, damp in partials:
        w = TAU * f * mult / rate
        k = 1.0 / (tau * rate / damp)
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i * k)
    na = int(attack * rate)
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


def pad(f, dur, rate, attack=0.7, release=0.9):
    n = int(dur * rate)
    out = array("d", bytes(8 * n))
    w1, w2, w3 = TAU * f / rate, TAU * f * 1.004 / rate, TAU * f * 2 / rate
    na, nr = int(attack * rate), int(release * rate)
    for i in range(n):
        env = min(1.0, i / na) * min(1.0, (n - i) / nr)
        out[i] = env * (math.sin(w1 * i) + 0.6 * math.sin(w2 * i) + 0.15 * math.sin(w3 * i))
    return out


def mix_into(buf, sig, start, gain, wrap=True):
    L = len(buf)
    for i, v in enumerate(sig):
        j = start + i
        if j >= L:
            if not wrap:
                break
            j %= L
        buf[j] += v * gain


# --- the background tune -------------------------------------------------------

def background(path, tools):
    rate = 22050
    bpm = 84.0
    beat = 60.0 / bpm
    bars = 8
    L = int(round(bars * 4 * beat * rate))
    buf = array("d", bytes(8 * L))
    # F, Dm, Bb, C, F, Dm, Bb/C, F  (chord tones as MIDI notes)
    F, Dm, Bb, C = (53, 57, 60), (50, 53, 57), (46, 50, 53), (48, 52, 55)
    prog = [[F], [Dm], [Bb], [C], [F], [Dm], [Bb, C], [F]]
    cache = {}

    def voice(kind, n, dur):
        key = (kind, n, dur)
        if key not in cache:
            f = note_hz(n)
            if kind == "box":
                cache[key] = bell(f, dur, rate)
            elif kind == "bass":
                cache[key] = bell(f, dur, rate, ((1, 1.0, 1.0), (2, 0.25, 1.5)), tau=0.9, attack=0.01)
            else:
                cache[key] = pad(f, dur, rate)
        return cache[key]

    t = lambda beats: int(round(beats * beat * rate))
    for b, chords in enumerate(prog):
        per = 4.0 / len(chords)
        for k, ch in enumerate(chords):
            start = b * 4 + k * per
            for n in ch:  # soft pad an octave up
                mix_into(buf, voice("pad", n + 12, round(per * beat + 0.8, 3)), t(start), 0.06)
            mix_into(buf, voice("bass", ch[0] - 12, 1.6), t(start), 0.32)
            mix_into(buf, voice("bass", ch[0] - 12, 1.6), t(start + per / 2), 0.18)
            arp = [ch[0] + 24, ch[1] + 24, ch[2] + 24, ch[1] + 36, ch[2] + 24, ch[1] + 24]
            steps = int(per * 2)
            for s in range(steps):  # eighth-note music box arpeggio
                n = arp[s % len(arp)]
                mix_into(buf, voice("box", n, 0.9), t(start + s * 0.5), 0.13 if s % 2 == 0 else 0.09)
    # a simple melody on top (F major pentatonic), in beats
    mel = [(0, 77, 1.5), (1.5, 79, 0.5), (2, 81, 2), (4, 81, 1), (5, 79, 1), (6, 77, 2),
           (8, 74, 1.5), (9.5, 77, 0.5), (10, 79, 2), (12, 76, 1), (13, 77, 1), (14, 79, 2),
           (16, 81, 1.5), (17.5, 84, 0.5), (18, 81, 2), (20, 79, 1), (21, 77, 1), (22, 74, 2),
           (24, 74, 1), (25, 77, 1), (26, 79, 1), (27, 76, 1), (28, 77, 4)]
    for (bt, n, d) in mel:
        mix_into(buf, voice("box", n, round(min(2.4, d * beat + 0.8), 3)), t(bt), 0.2)

    with tempfile.TemporaryDirectory() as tmp:
        dry = os.path.join(tmp, "dry.wav")
        # three periods: the middle one has the reverb tail of the one before
        write_wav(dry, list(buf) * 3, rate)
        subprocess.run([tools["sox"], "-V1", "-R", dry, path, "reverb", "45", "50", "85",
                        "trim", "%ds" % L, "%ds" % L, "rate", "44100", "gain", "-n", "-1.5"],
                       check=True)


# --- effects -------------------------------------------------------------------

RATE = 44100


def env_exp(i, tau):
    return math.exp(-i / (tau * RATE))


def noise_filtered(n, rng, cutoff):
    """Noise through a one-pole low-pass; cutoff may be a function of the index."""
    out, y = [0.0] * n, 0.0
    for i in range(n):
        c = cutoff(i) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (rng.uniform(-1, 1) - y)
        out[i] = y
    return out


def fx_click(rng):
    n = int(0.05 * RATE)
    nz = noise_filtered(n, rng, 5000)
    return [(0.8 * math.sin(TAU * 1800 * i / RATE) + nz[i]) * env_exp(i, 0.006) for i in range(n)]


def fx_chime(rng):
    n = int(0.9 * RATE)
    out = [0.0] * n
    for k, m in enumerate((84, 88, 91, 96)):
        b = bell(note_hz(m), 0.9 - k * 0.06, RATE, tau=0.35)
        mix_into(out, b, int(k * 0.06 * RATE), 0.5, wrap=False)
    return out


def fx_back(rng):
    n = int(0.26 * RATE)
    out, ph = [0.0] * n, 0.0
    for i in range(n):
        t = i / n
        f = 780 if t < 0.45 else 520
        ph += TAU * f / RATE
        seg = t / 0.45 if t < 0.45 else (t - 0.45) / 0.55
        out[i] = math.sin(ph) * math.sin(math.pi * min(1, seg)) ** 0.5 * (1 - 0.3 * t)
    return out


def fx_page(rng):
    n = int(0.38 * RATE)
    nz = noise_filtered(n, rng, lambda i: 600 + 5000 * math.sin(math.pi * i / n))
    return [nz[i] * 2.2 * math.sin(math.pi * i / n) ** 1.5 * (0.75 + 0.25 * math.sin(TAU * 28 * i / RATE))
            for i in range(n)]


def fx_shutter(rng):
    n = int(0.32 * RATE)
    out = [0.0] * n
    for t0, g in ((0.0, 1.0), (0.11, 0.8)):
        s = int(t0 * RATE)
        nz = noise_filtered(int(0.04 * RATE), rng, 7000)
        for i, v in enumerate(nz):
            out[s + i] += g * (v * 1.6 + 0.5 * math.sin(TAU * 2400 * i / RATE)) * env_exp(i, 0.008)
    whirr = noise_filtered(int(0.09 * RATE), rng, 1200)
    s = int(0.02 * RATE)
    for i, v in enumerate(whirr):
        out[s + i] += 0.6 * v * math.sin(math.pi * i / len(whirr)) * (0.6 + 0.4 * math.sin(TAU * 90 * i / RATE))
    return out


def fx_hanger(rng):
    n = int(0.7 * RATE)
    out = [0.0] * n
    for t0, f, g in ((0.0, 1320, 1.0), (0.09, 1480, 0.7)):
        b = bell(f, 0.6, RATE, ((1, 1.0, 1.0), (2.76, 0.5, 1.8), (5.4, 0.3, 3.0), (8.93, 0.15, 4.0)), tau=0.3,
                 attack=0.001)
        mix_into(out, b, int(t0 * RATE), g, wrap=False)
    sl = noise_filtered(int(0.08 * RATE), rng, 3000)
    for i, v in enumerate(sl):
        out[i] += 0.3 * v * env_exp(i, 0.03)
    return out


def fx_pop(rng):
    n = int(0.3 * RATE)
    out, ph = [0.0] * n, 0.0
    for i in range(n):
        f = 300 + 700 * math.exp(-i / (0.018 * RATE))
        ph += TAU * f / RATE
        out[i] = math.sin(ph) * env_exp(i, 0.05)
    sp = bell(note_hz(100), 0.25, RATE, tau=0.12)
    mix_into(out, sp, int(0.05 * RATE), 0.3, wrap=False)
    return out


def fx_replay(rng):
    n = int(0.7 * RATE)
    out, ph = [0.0] * n, 0.0
    m = int(0.3 * RATE)
    for i in range(m):
        f = 300 * (4 ** (i / m))
        ph += TAU * f / RATE
        out[i] = 0.6 * math.sin(ph) * math.sin(math.pi * i / m)
    mix_into(out, bell(note_hz(91), 0.4, RATE, tau=0.25), m, 0.8, wrap=False)
    return out


def fx_sparkle(rng):
    n = int(0.6 * RATE)
    out = [0.0] * n
    for k in range(9):
        f = rng.uniform(2400, 5200)
        mix_into(out, bell(f, 0.2, RATE, ((1, 1.0, 1.0), (2.4, 0.3, 2.0)), tau=0.07, attack=0.002),
                 int(k * 0.042 * RATE + rng.uniform(0, 0.02) * RATE), 0.5 * (1 - k / 12), wrap=False)
    return out


def fx_brush(rng):
    n = int(0.55 * RATE)
    nz = noise_filtered(n, rng, lambda i: 2500 + 2500 * i / n)
    out = [0.5 * nz[i] * math.sin(math.pi * min(1, i / (0.25 * RATE))) * env_exp(i, 0.2) for i in range(n)]
    mix_into(out, bell(note_hz(81), 0.45, RATE, ((1, 1.0, 1.0), (4.0, 0.2, 2.5)), tau=0.18), int(0.06 * RATE),
             0.7, wrap=False)
    return out


EFFECTS = {
    "click.mp3": fx_click,
    "mainGameClicked.mp3": fx_chime,
    "backButtonClick.mp3": fx_back,
    "nextBackButton.mp3": fx_page,
    "save.mp3": fx_shutter,
    "hangerClicked.mp3": fx_hanger,
    "lipstickBtnClicked.mp3": fx_pop,
    "replay.mp3": fx_replay,
    "sideClickSound.mp3": fx_sparkle,
    "mainBlushonClicked.mp3": fx_brush,
}


def effect(path, tools, name):
    rng = random.Random(sum(map(ord, name)))
    samples = EFFECTS[name](rng)
    # a few ms of fade at both ends so nothing clicks
    f = int(0.003 * RATE)
    for i in range(f):
        samples[i] *= i / f
        samples[-1 - i] *= i / f
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "fx.wav")
        write_wav(wav, samples, RATE)
        subprocess.run([tools["lame"], "--quiet", "-b", "128", "-m", "m", wav, path], check=True)


def others():
    o = [("Sounds/background_sound.wav", __name__, "background", ())]
    o += [("Sounds/" + n, __name__, "effect", (n,)) for n in sorted(EFFECTS)]
    return o
