"""The one face and figure geometry that every overlay is drawn from.

Coordinates are design-screen units: 768 x 1024, origin bottom left, y up. The
game scales pictures uniformly by window width / 768 and places them by their
centre, so a picture drawn on a canvas centred at its placement point shows
each feature at the design position below.
"""

DESIGN_W, DESIGN_H = 768, 1024


def at(fx, fy):
    """A placement given as fractions of the window (0.5 w, 0.4 h)."""
    return (fx * DESIGN_W, fy * DESIGN_H)


# Where the screens place their pictures (centre points).
FACE_AT = at(0.5, 0.4)            # spa faces, make-up face, hair, blush, lips
SCREEN_AT = at(0.5, 0.5)          # full-window backgrounds and frames
MAKEUP_EYE_AT = at(0.5, 0.47)
MAKEUP_BROW_AT = at(0.5, 0.515)
EYESHADE_AT = at(0.5, 0.42)
EYELINER_AT = at(0.5, 0.418)      # eyeliner picture and its colour overlay
MASCARA_AT = at(0.5, 0.413)       # the mascara picture that stays on the face
FIGURE_AT = at(0.5, 0.4)          # closet figure and every garment

FULL = (DESIGN_W, DESIGN_H)       # a full-window canvas

# --- the face ----------------------------------------------------------------
FACE = {
    "cx": 384.0,
    # head outline, left half from the crown down to the chin (mirrored)
    "outline": [(384, 712), (300, 700), (236, 650), (208, 570), (206, 490), (214, 420),
                (240, 345), (290, 290), (340, 262), (384, 254)],
    "eyes": [(284.0, 494.0), (484.0, 494.0)],   # eye centres
    "eye_rx": 44.0,
    "eye_ry": 19.0,
    "brows": [(282.0, 537.0), (486.0, 537.0)],  # brow centres
    "brow_w": 100.0,
    "brow_h": 12.0,
    "nose": (384.0, 428.0),
    "lips": (384.0, 360.0),                     # mouth centre line
    "lip_w": 96.0,
    "lip_up": 15.0,
    "lip_down": 19.0,
    "cheeks": [(270.0, 420.0), (498.0, 420.0)],
    "cheek_r": 50.0,
    "ears": [(206.0, 480.0), (562.0, 480.0)],
    "neck": (384.0, 230.0),
    "neck_w": 96.0,
    "shoulder_y": 110.0,
    "hairline_y": 610.0,                        # hair may cover the face above this
}

# The spa shelf's tool cells bring pimples and hairs; these are the blemishes
# the pimple catcher and the blackhead remover rub away.
PIMPLES = [(262, 590), (505, 585), (330, 600), (250, 400), (520, 395), (300, 330),
           (470, 325), (430, 590)]
BLACKHEADS = [(372, 452), (396, 448), (384, 465), (360, 438), (408, 438), (350, 300),
              (418, 298), (384, 290), (365, 600), (400, 610)]

# Stray eyebrow hairs of the spa screen, as the spa places them.
BROW_HAIRS = [at(0.343, 0.51), at(0.41, 0.545), at(0.416, 0.5),
              at(0.594, 0.5), at(0.663, 0.508), at(0.644, 0.545)]

# Cucumber slices lie on the eyes here.
CUCUMBERS = [at(0.37, 0.484), at(0.635, 0.48)]

# --- the closet figure -------------------------------------------------------
FIGURE_CANVAS = (600, 1200)
FIG = {
    "cx": 384.0,
    "head": (384.0, 905.0),
    "head_rx": 50.0,
    "head_ry": 60.0,
    "eyes": [(366.0, 905.0), (402.0, 905.0)],
    "ears": [(334.0, 897.0), (434.0, 897.0)],
    "mouth": (384.0, 872.0),
    "neck_top": 850.0,
    "neck_bottom": 812.0,
    "shoulders": 805.0,
    "shoulder_half": 78.0,
    "waist": 640.0,
    "waist_half": 44.0,
    "hip": 590.0,
    "hip_half": 60.0,
    "knee": 440.0,
    "ankle": 300.0,
    "foot": 276.0,
    "legs_x": [358.0, 410.0],
    "hands": [(284.0, 580.0), (484.0, 580.0)],
}


def mirror(pts, cx=384.0):
    return [(2 * cx - x, y) for (x, y) in pts]


def head_outline():
    """Closed outline of the head, clockwise from the crown."""
    left = FACE["outline"]
    right = mirror(list(reversed(left[1:-1])))
    return left + right
