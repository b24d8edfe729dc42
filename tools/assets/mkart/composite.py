"""Review composites: each screen's face pictures put together at the positions
the screens give them (768 x 1024 design window, scale 1), to show that the
overlays line up."""

import os

import cairo

from .geometry import DESIGN_H, DESIGN_W


def _place(ctx, root, name, cx, cy, full=False, anchor=(0.5, 0.5)):
    img = cairo.ImageSurface.create_from_png(os.path.join(root, name))
    w, h = img.get_width(), img.get_height()
    ctx.save()
    if full:
        ctx.scale(DESIGN_W / w, DESIGN_H / h)
        ctx.set_source_surface(img, 0, 0)
    else:
        # design y is up; the surface is y down
        ctx.set_source_surface(img, cx - w * anchor[0], DESIGN_H - cy - h * (1 - anchor[1]))
    ctx.paint()
    ctx.restore()


SCENES = {
    "spa": [
        ("spa/spa_background.png", 0.5, 0.5, True),
        ("spa/spa_face_lips.png", 0.5, 0.4, False),
        ("spa/spa_face_dirty.png", 0.5, 0.4, False),
        ("spa/spa_pimples.png", 0.5, 0.4, False),
        ("spa/spa_blackheads.png", 0.5, 0.4, False),
    ] + [("spa/spa_eye_brow_%d.png" % (i + 1), x, y, False) for i, (x, y) in enumerate(
        ((0.343, 0.51), (0.41, 0.545), (0.416, 0.5), (0.594, 0.5), (0.663, 0.508), (0.644, 0.545)))] + [
        ("spa/spa_shelf.png", 0.5, None, False),
        ("spa/spa_towell_iphone5.png", 0.5, 0.5, True),
        ("spa/spa_cucumbe.png", 0.635, 0.48, False),
    ],
    "makeup": [
        ("make up/make_up_images/make_up_bg.png", 0.5, 0.5, True),
        ("make up/make_up_images/face skins/mp_face_1.png", 0.5, 0.4, False),
        ("make up/make_up_images/eyeshade/mp_o_eye_shade_1_2.png", 0.5, 0.42, False),
        ("make up/make_up_images/face shades/mp_o_face_shades_1_1.png", 0.5, 0.4, False),
        ("make up/make_up_images/lips/mp_0_lips-12.png", 0.5, 0.4, False),
        ("make up/make_up_images/eyeliner/mp_o_eye_liner_4.png", 0.5, 0.418, False),
        ("make up/make_up_images/maskara/mp_o_maskara_2.png", 0.5, 0.413, False),
        ("make up/make_up_images/eyes/mp_o_eye_2.png", 0.5, 0.47, False),
        ("make up/make_up_images/eyebrow.png", 0.5, 0.515, False),
        ("make up/make_up_images/hair/mp_o_hair_1.png", 0.5, 0.4, False),
        ("make up/make_up_images/make_up_horizontal_shelf.png", 0.5, None, False),
    ],
    "makeup_start": [
        ("make up/make_up_images/make_up_bg.png", 0.5, 0.5, True),
        ("make up/make_up_images/face skins/mp_face_1.png", 0.5, 0.4, False),
        ("make up/make_up_images/maskara/mp_o_maskara_1.png", 0.5, 0.413, False),
        ("make up/make_up_images/eyeliner/mp_o_eye_liner_1.png", 0.5, 0.418, False),
        ("make up/make_up_images/eyes/mp_o_eye_1.png", 0.5, 0.47, False),
        ("make up/make_up_images/eyebrow.png", 0.5, 0.515, False),
        ("make up/make_up_images/hair/mp_o_hair_4.png", 0.5, 0.4, False),
    ],
    "closet": [
        ("CLoset/screen_buttons/closet_bg.png", 0.503, 0.5, True),
        ("CLoset/Object/Figure/cl_figure.png", 0.5, 0.4, False),
        ("CLoset/Object/Cloth/cl_o_paint_1.png", 0.5, 0.4, False),
        ("CLoset/Object/Cloth/cl_o_paint_14.png", 0.5, 0.4, False),
        ("CLoset/Object/Shoes/cl_o_shoe_1.png", 0.5, 0.4, False),
        ("CLoset/Object/Necklace/cl_o_neckles_2.png", 0.5, 0.4, False),
        ("CLoset/Object/Earings/cl_o_earring_2.png", 0.5, 0.4005, False),
        ("CLoset/Object/Hair Props/cl_o_hat_2.png", 0.5, 0.406, False),
        ("CLoset/Object/glasses/cl_o_glasses_2.png", 0.5, 0.4, False),
        ("CLoset/Object/Purses/cl_o_purse_2.png", 0.5, 0.4, False),
        ("CLoset/screen_buttons/closet_horizontal_shelf.png", 0.5, None, False),
    ],
    "menu": [
        ("main menu/main_bg_1.png", 0.5, 0.5, True),
        ("main menu/main_girl.png", 0.8, 0.4, False),
        ("main menu/main_glow_1.png", 0.27, 0.84, False),
        ("main menu/main_logo.png", 0.5, 0.85, False),
        ("main menu/main_spa.png", (180 + 158) / 768.0, (0.23 * 1024 + 25 + 205) / 1024.0, False),
        ("main menu/main_volume_on.png", 0.2, 0.06, False),
        ("main menu/main_more games.png", 0.8, 0.06, False),
        ("cp_transparent_bg.png", 0.5, 0.5, True),
        ("cp_popup_bg.png", 0.5, 0.5, False),
        ("cp_ok_button.png", 0.5 + (0.25 - 0.5) * 620 / 768.0, 0.5 + (0.2 - 0.5) * 420 / 1024.0, False),
        ("cp_notnow_button_hover.png", 0.5 + (0.75 - 0.5) * 620 / 768.0, 0.5 + (0.2 - 0.5) * 420 / 1024.0, False),
    ],
    "spa_wash": [
        ("spa/spa_background.png", 0.5, 0.5, True),
        ("spa/spa_face_lips.png", 0.5, 0.4, False),
        ("spa/spa_face_cream.png", 0.5, 0.4, False),
        ("spa/spa_towell_iphone5.png", 0.5, 0.5, True),
    ],
}


def _toned(items, tone):
    """The scene's pictures as her skin tone `tone` shows them."""
    swaps = {
        "spa/spa_face_lips.png": "spa/spa_face_lips_tone%d.png",
        "spa/spa_face_dirty.png": "spa/spa_face_dirty_tone%d.png",
        "make up/make_up_images/face skins/mp_face_1.png": "make up/make_up_images/face skins/mp_face_%d.png",
        "make up/make_up_images/eyeshade/mp_o_eye_shade_1_2.png": "make up/make_up_images/eyeshade/mp_o_eye_shade_%d_2.png",
        "make up/make_up_images/face shades/mp_o_face_shades_1_1.png": "make up/make_up_images/face shades/mp_o_face_shades_%d_1.png",
        "CLoset/Object/Figure/cl_figure.png": "CLoset/Object/Figure/cl_figure_tone%d.png",
    }
    return [((swaps[n] % tone) if n in swaps else n, fx, fy, full) for n, fx, fy, full in items]


# The deepest tone beside the lightest, for the screens that show her skin.
for _key in ("spa", "makeup", "closet"):
    SCENES[_key + "_tone4"] = _toned(SCENES[_key], 4)


def write(root, out_dir, scenes=None):
    os.makedirs(out_dir, exist_ok=True)
    for key, items in (scenes or SCENES).items():
        surf = cairo.ImageSurface(cairo.FORMAT_RGB24, DESIGN_W, DESIGN_H)
        ctx = cairo.Context(surf)
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
        for name, fx, fy, full in items:
            if not os.path.exists(os.path.join(root, name)):
                continue
            if fy is None:  # bottom edge on the window's bottom edge
                _place(ctx, root, name, fx * DESIGN_W, 0, anchor=(0.5, 0))
            else:
                _place(ctx, root, name, fx * DESIGN_W, fy * DESIGN_H, full)
        surf.write_to_png(os.path.join(out_dir, key + ".png"))
