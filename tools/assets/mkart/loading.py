"""The bar shown while a screen's pictures get ready, and for each screen the
list of the pictures it shows as it opens (the game makes them ready before
it opens that screen, so no frame waits on decoding them)."""

from .draw import PAL, Canvas, darker, lighter, lin, rrect, soft_shadow, sparkle

# What each screen loads while it is made, during its opening fade and as its
# shelves sweep in (the first 3 s), in that order; "regular|tall" where the
# tall device shows another picture. A test opens each screen and fails when
# it loads a picture missing here.
SCREEN_PICTURES = {
    "spa": [
        "spa/spa_soup_bottle.png",
        "spa/spa_soup.png",
        "spa/spa_shower.png",
        "spa/spa_background.png|spa_background_iphone5.png",
        "spa/spa_face_lips.png",
        "spa/spa_face_dirty.png",
        "spa/spa_pimples.png",
        "spa/spa_blackheads.png",
        "spa/spa_eye_brow_1.png",
        "spa/spa_eye_brow_2.png",
        "spa/spa_eye_brow_3.png",
        "spa/spa_eye_brow_4.png",
        "spa/spa_eye_brow_5.png",
        "spa/spa_eye_brow_6.png",
        "spa/spa_cucumbe.png",
        "spa/spa_towell_iphone5.png|spa_towell_iphone5.png",
        "spa/spa_shelf.png",
        "spa/screen_buttons/spa_frame.png",
        "spa/arrow_left.png",
        "spa/arrow_right.png",
        "spa/screen_buttons/spa_closet.png",
        "spa/screen_buttons/spa_closet_hover.png",
        "spa/screen_buttons/spa_make_up.png",
        "spa/screen_buttons/spa_make_up_hower.png",
        "spa/screen_buttons/spa_back_button.png",
        "spa/screen_buttons/spa_back_button_hover.png",
        "spa/screen_buttons/spa_volume.png",
        "spa/screen_buttons/spa_volume_hover.png",
        "spa/screen_buttons/spa_redo.png",
        "spa/screen_buttons/spa_redo_hover.png",
        "spa/screen_buttons/spa_print.png",
        "spa/screen_buttons/spa_print_hover.png",
        "spa/screen_buttons/spa_undo.png",
        "spa/screen_buttons/spa_undo_hover.png",
        "spa/screen_buttons/spa_undo_off.png",
        "spa/spa_black_head_remover_mois.png",
        "spa/spa_black_head_remover.png",
        "spa/spa_pimple_catcher.png",
        "spa/spa_tweezer.png",
        "spa/spa_blue_brush.png",
        "spa/spa_blue_cream.png",
        "spa/spa_shelf_cucumbe_2.png",
        "spa/spa_shelf_cucumbe_1.png",
        "spa/spa_pink_cream.png",
        "spa/spa_pink_brush.png",
        "spa/spa_soup.png",
        "spa/spa_soup_bottle.png",
    ],
    "make up": [
        "make up/make_up_images/make_up_bg.png",
        "make up/make_up_images/face skins/mp_face_1.png",
        "make up/make_up_images/maskara/mp_o_maskara_1.png",
        "make up/make_up_images/eyeliner/mp_o_eye_liner_1.png",
        "make up/make_up_images/eyes/mp_o_eye_1.png",
        "make up/make_up_images/eyebrow.png",
        "make up/make_up_images/hair/mp_o_hair_1.png",
        "make up/make_up_images/make_up_horizontal_shelf.png",
        "make up/make_up_images/make_up_vertical_shelf.png|make up/make_up_images/make_up_vertical_shelf_tall.png",
        "make up/hori_table_images/skin eyes hair/mp_skin_shader.png",
        "make up/hori_table_images/skin eyes hair/mp_hair_brush.png",
        "make up/hori_table_images/skin eyes hair/mp_lenses.png",
        "make up/hori_table_images/maskara stick/mp_maskara_7.png",
        "spa/screen_buttons/spa_frame.png",
        "spa/arrow_left.png",
        "spa/arrow_right.png",
        "make up/make_up_images/screen_buttons/beauty_closet.png",
        "make up/make_up_images/screen_buttons/beauty_closet_hover.png",
        "make up/make_up_images/screen_buttons/beauty_make_up.png",
        "make up/make_up_images/screen_buttons/beauty_make_up_hower.png",
        "make up/make_up_images/screen_buttons/beauty_back.png",
        "make up/make_up_images/screen_buttons/beauty_back_hover.png",
        "make up/make_up_images/screen_buttons/beauty_volume.png",
        "make up/make_up_images/screen_buttons/beauty_volume_hover.png",
        "make up/make_up_images/screen_buttons/beauty_redo.png",
        "make up/make_up_images/screen_buttons/beauty_redo_hover.png",
        "make up/make_up_images/screen_buttons/beauty_print.png",
        "make up/make_up_images/screen_buttons/beauty_print_hover.png",
        "make up/make_up_images/screen_buttons/beauty_undo.png",
        "make up/make_up_images/screen_buttons/beauty_undo_hover.png",
        "make up/make_up_images/screen_buttons/beauty_undo_off.png",
        "make up/make_up_images/temp Images/temp Blushon /mp_temp_blushon.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_1.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_2.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_3.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_4.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_5.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_6.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_7.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_8.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_1.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_2.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_3.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_4.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_5.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_6.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_7.png",
        "make up/make_up_images/temp Images/temp Lips /mp_temp_lips_glitter_8.png",
        "make up/hori_table_images/maskara stick/mp_maskara_6.png",
        "make up/hori_table_images/maskara stick/mp_maskara_5.png",
        "make up/hori_table_images/maskara stick/mp_maskara_4.png",
        "make up/hori_table_images/maskara stick/mp_maskara_3.png",
        "make up/hori_table_images/maskara stick/mp_maskara_2.png",
        "make up/hori_table_images/maskara stick/mp_maskara_1.png",
        "make up/hori_table_images/eye Liner/mp_liner_brush.png",
        "make up/hori_table_images/eye Liner/mp_liner_box.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_8.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_7.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_6.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_5.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_4.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_3.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_2.png",
        "make up/hori_table_images/lipstick/mp_o_lips_glitter_1.png",
        "make up/hori_table_images/lipstick/mp_o_lips_8.png",
        "make up/hori_table_images/lipstick/mp_o_lips_7.png",
        "make up/hori_table_images/lipstick/mp_o_lips_6.png",
        "make up/hori_table_images/lipstick/mp_o_lips_5.png",
        "make up/hori_table_images/lipstick/mp_o_lips_4.png",
        "make up/hori_table_images/lipstick/mp_o_lips_3.png",
        "make up/hori_table_images/lipstick/mp_o_lips_2.png",
        "make up/hori_table_images/lipstick/mp_o_lips_1.png",
        "make up/hori_table_images/blushon/mp_face_shades_4.png",
        "make up/hori_table_images/blushon/mp_face_shades_3.png",
        "make up/hori_table_images/blushon/mp_face_shades_2.png",
        "make up/hori_table_images/blushon/mp_face_shades_1.png",
        "make up/hori_table_images/eyeliner/mp_eye_liner_brush.png",
        "make up/hori_table_images/eyeliner/mp_eye_liner_box.png",
        "make up/hori_table_images/skin eyes hair/mp_lenses.png",
    ],
    "CLoset": [
        "CLoset/screen_buttons/closet_bg.png",
        "CLoset/Object/Figure/cl_figure.png",
        "CLoset/Object/Cloth/cl_o_paint_1.png",
        "CLoset/Object/Cloth/cl_o_paint_14.png",
        "CLoset/Object/Shoes/cl_o_shoe_1.png",
        "CLoset/Object/Necklace/cl_o_neckles_2.png",
        "CLoset/Object/Earings/cl_o_earring_2.png",
        "CLoset/Object/Hair Props/cl_o_hat_2.png",
        "CLoset/Object/glasses/cl_o_glasses_2.png",
        "CLoset/Object/Purses/cl_o_purse_2.png",
        "spa/screen_buttons/spa_frame.png",
        "CLoset/screen_buttons/closet_left_normal.png",
        "CLoset/screen_buttons/closet_left_hover.png",
        "CLoset/screen_buttons/closet_right_normal.png",
        "CLoset/screen_buttons/closet_right_hover.png",
        "CLoset/screen_buttons/closet_make_up.png",
        "CLoset/screen_buttons/closet_make_up_hower.png",
        "CLoset/screen_buttons/closet_spa.png",
        "CLoset/screen_buttons/closet_spa_hover.png",
        "CLoset/screen_buttons/closet_back_button.png",
        "CLoset/screen_buttons/closet_back_button_hover.png",
        "CLoset/screen_buttons/closet_volume.png",
        "CLoset/screen_buttons/closet_volume_hover.png",
        "CLoset/screen_buttons/closet_print.png",
        "CLoset/screen_buttons/closet_print_hover.png",
        "CLoset/screen_buttons/closet_undo.png",
        "CLoset/screen_buttons/closet_undo_hover.png",
        "CLoset/screen_buttons/closet_undo_off.png",
        "CLoset/screen_buttons/closet_redo.png",
        "CLoset/screen_buttons/closet_redo_hover.png",
        "CLoset/screen_buttons/closet_horizontal_shelf.png",
        "CLoset/screen_buttons/closet_vertical_shelf.png|CLoset/screen_buttons/closet_vertical_shelf_tall.png",
        "CLoset/screen_buttons/closet_shoes_normal.png",
        "CLoset/screen_buttons/closet_neckles_normal.png",
        "CLoset/screen_buttons/closet_sunglasses_normal.png",
        "CLoset/screen_buttons/closet_dress_normal.png",
        "CLoset/thumbnail/Shoes/cl_shoe_1.png",
        "CLoset/thumbnail/Shoes/cl_shoe_2.png",
        "CLoset/thumbnail/Shoes/cl_shoe_3.png",
        "CLoset/thumbnail/Shoes/cl_shoe_4.png",
    ],
}


BAR_W, BAR_H = 420, 56
# The fill sits inside the track with this margin all round.
FILL_INSET = 8


def _pill(ctx, x, y, w, h):
    rrect(ctx, x, y, w, h, h / 2.0)


def loading_bar():
    """The track: a cream pill with a rose rim and a soft drop shadow; no text,
    so any language fits."""
    cv = Canvas(BAR_W, BAR_H + 8)
    ctx = cv.ctx
    soft_shadow(ctx, lambda: _pill(ctx, 4, 6, BAR_W - 8, BAR_H - 8), dy=3, spread=5, a=0.3)
    _pill(ctx, 4, 4, BAR_W - 8, BAR_H - 8)
    ctx.set_source(lin(0, 4, 0, BAR_H - 4, [(0, PAL["cream"]), (1, darker(PAL["blush"], 0.05))]))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgba(*PAL["rose"])
    ctx.stroke()
    # the groove the fill runs in
    _pill(ctx, FILL_INSET, FILL_INSET, BAR_W - 2 * FILL_INSET, BAR_H - 2 * FILL_INSET)
    ctx.set_source_rgba(*darker(PAL["blush"], 0.12))
    ctx.fill()
    return cv


def loading_bar_fill():
    """The fill, drawn whole: pink to rose with a gloss stripe and sparkles; the
    game shows its left part as far as the pictures have come."""
    w, h = BAR_W - 2 * FILL_INSET, BAR_H - 2 * FILL_INSET
    cv = Canvas(w, h)
    ctx = cv.ctx
    _pill(ctx, 0, 0, w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, lighter(PAL["pink"], 0.35)), (0.55, PAL["pink"]),
                                    (1, darker(PAL["rose"], 0.1))]))
    ctx.fill()
    _pill(ctx, h * 0.3, h * 0.16, w - h * 0.6, h * 0.28)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    for i, x in enumerate(range(int(h), int(w - h / 2), 70)):
        sparkle(ctx, x + 14, h * 0.58, 5 if i % 2 else 4, glow=False)
    return cv


def pictures():
    return [("loading_bar.png", __name__, "loading_bar", ()),
            ("loading_bar_fill.png", __name__, "loading_bar_fill", ())]


def write_list(path, tools, folder):
    """One screen's list, a name (or "regular|tall" pair) a line."""
    from . import manifest
    known = {p[0] for p in manifest.pictures()}
    lines = SCREEN_PICTURES[folder]
    unknown = [n for line in lines for n in line.split("|") if n not in known]
    assert not unknown, "screen pictures that are never drawn: %s" % unknown
    with open(path, "w") as f:
        for line in lines:
            f.write(line + "\n")


def others():
    return [("screens/%s.txt" % f, __name__, "write_list", (f,)) for f in SCREEN_PICTURES]
