// The generated asset folder holds every picture, sound, particle description
// and font the game can ask for, under the exact names the screens form, and
// the pictures fit together: series that swap textures share one size, face
// overlays line up with the face, variants differ, pressed buttons look pressed.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Asset names throughout are relative to this folder and carry no leading slash, since the slash
// is added here. The build has to define MK_TEST_ASSET_DIR as a string literal, or the
// concatenation does not compile.
const std::string kRoot = std::string(MK_TEST_ASSET_DIR) + "/";

// Fills a pattern that must take one string and then one integer, in that order. The buffer holds
// 511 characters and a terminator; snprintf cuts anything longer, and a cut name would simply fail
// to load.
std::string fmt(const char* f, const char* s, int n) {
    char buf[512];
    std::snprintf(buf, sizeof buf, f, s, n);
    return buf;
}
// Same rules as fmt, with two integers for the pictures numbered by tone and variant: 3 and 5 with
// "%s%d_%d.png" end the name in "3_5.png".
std::string fmt2(const char* f, const char* s, int a, int b) {
    char buf[512];
    std::snprintf(buf, sizeof buf, f, s, a, b);
    return buf;
}
// Same rules as fmt, with folder and file prefix passed apart, as the closet thumbnails need them.
std::string fmtss(const char* f, const char* a, const char* b, int n) {
    char buf[512];
    std::snprintf(buf, sizeof buf, f, a, b, n);
    return buf;
}

// "%s%d.png" over n = from..to
std::vector<std::string> series(const char* prefix, int from, int to) {
    // Both ends are included, so 2 to 17 gives 16 names. A range with from above to gives an empty
    // list, which the tests that call front() on a group could not take.
    std::vector<std::string> v;
    for (int n = from; n <= to; ++n)
        v.push_back(fmt("%s%d.png", prefix, n));
    return v;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A picture with zero width and height is the failed state that load returns. Otherwise rgba holds
// w * h * 4 bytes with no padding between rows, and at() depends on that.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba; // straight alpha, top row first
    bool ok() const { return w > 0 && h > 0; }
    // Does no bounds check, so callers must keep x and y inside the picture. In a picture 10 wide,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast to size_t makes the whole
    // product unsigned and wide.
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * w + x) * 4]; }
    // Everything outside the picture counts as transparent. This lets the alignment tests sample
    // any screen point without first asking whether the picture reaches it, and makes a picture
    // that failed to load read as 0 everywhere.
    int alphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return at(x, y)[3];
    }
};

// Reads through libpng's simplified interface in two stages, the header first and the pixels
// after. Failure is not reported here but comes back as a picture whose ok() is false, so each
// test can name the file in its own message.
Picture load(const std::string& name) {
    Picture p;
    // The structure must be zeroed and carry the version before the first call, because libpng
    // refuses it otherwise.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, (kRoot + name).c_str())) return p;
    // The format has to be set before the buffer is sized: PNG_IMAGE_SIZE works from it, and RGBA
    // makes that four bytes a pixel. Palette, grey and 16-bit files are converted to the same
    // layout, so the tests need to know only one.
    img.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(img));
    // The null background is fine because alpha is kept rather than removed, and a row stride of 0
    // asks for tightly packed rows, the layout at() expects.
    if (!png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        p.rgba.clear();
        return p;
    }
    // The size is filled in only once the pixels are decoded, so ok() can't be true for a picture
    // whose header was good but whose data was broken.
    p.w = int(img.width);
    p.h = int(img.height);
    return p;
}

// Each file is decoded once for the whole run, and a failed load is remembered too. Callers hold
// several of these references at once, which works because a std::map never moves its entries when
// others are added; a container that relocates its elements would leave them dangling.
const Picture& cached(const std::string& name) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, load(name)).first;
    return it->second;
}

// A missing file gives an empty vector rather than an error, so callers must check the size before
// they index. Binary mode keeps platforms that translate line ends from altering the bytes.
std::vector<std::uint8_t> readFile(const std::string& name) {
    std::ifstream in(kRoot + name, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
}

// Pixel of design point (x, y) (768 x 1024, origin bottom left) in a picture
// placed with its centre at design (cx, cy) at scale 1.
int alphaAtDesign(const Picture& p, double cx, double cy, double x, double y) {
    // Design y grows upwards and picture rows grow downwards, hence the subtraction from half the
    // height. For a 768x1024 picture centred at (384, 409.6), the point (284.16, 495.616) is
    // column 284 and row 512 - 86.016, rounded to 426. Points off the picture give 0 through
    // alphaAt.
    return p.alphaAt(int(std::lround(x - cx + p.w / 2.0)), int(std::lround(p.h / 2.0 - (y - cy))));
}

// The design screen that every fraction in the tests refers to: 0.37 * W is 284.16 and 0.4 * H is
// 409.6.
constexpr double W = 768, H = 1024;

// ---------------------------------------------------------------- the names

std::vector<std::string> pictureNames() {
    // The strings are exact file names. The space before a slash in "temp Blushon /", the mixed
    // case of "CLoset" and spellings such as "hower" and "cucumbe" belong to them, so tidying one
    // here makes the test look for another file. A name must also appear only once in the whole
    // result, counting the loops below, because the first test rejects duplicates.
    std::vector<std::string> v = {
        // main menu
        "main menu/main_bg_1.png", "main menu/main_logo.png", "main menu/main_girl.png",
        "main menu/main_glow_1.png", "main menu/main_spa.png", "main menu/main_makeup.png",
        "main menu/main_closet.png", "main menu/main_volume_on.png",
        "main menu/main_volume_off.png", "main menu/main_more games.png",
        // spa scene, shelf and buttons
        "spa/spa_background.png", "spa_background_iphone5.png", "spa/spa_face_lips.png",
        "spa/spa_face_dirty.png", "spa/spa_pimples.png", "spa/spa_blackheads.png",
        "spa/spa_towell_iphone5.png", "spa_towell_iphone5.png", "spa/spa_shelf.png",
        "spa/spa_cucumbe.png", "spa/spa_face_wash.png", "spa/spa_face_cream.png",
        "spa/spa_facial.png", "spa/spa_soup_bottle.png", "spa/spa_soup.png", "spa/spa_shower.png",
        "spa/spa_pink_brush.png", "spa/spa_pink_cream.png", "spa/spa_shelf_cucumbe_1.png",
        "spa/spa_shelf_cucumbe_2.png", "spa/spa_blue_cream.png", "spa/spa_blue_brush.png",
        "spa/spa_tweezer.png", "spa/spa_tweezer_close.png", "spa/spa_pimple_catcher.png",
        "spa/spa_black_head_remover.png", "spa/spa_black_head_remover_mois.png",
        "spa/arrow_left.png", "spa/arrow_right.png", "spa/screen_buttons/spa_frame.png",
        "spa/screen_buttons/spa_closet.png", "spa/screen_buttons/spa_closet_hover.png",
        "spa/screen_buttons/spa_make_up.png", "spa/screen_buttons/spa_make_up_hower.png",
        "spa/screen_buttons/spa_back_button.png", "spa/screen_buttons/spa_back_button_hover.png",
        "spa/screen_buttons/spa_volume.png", "spa/screen_buttons/spa_volume_mute.png",
        "spa/screen_buttons/spa_volume_hover.png", "spa/screen_buttons/spa_redo.png",
        "spa/screen_buttons/spa_redo_hover.png", "spa/screen_buttons/spa_print.png",
        "spa/screen_buttons/spa_print_hover.png",
        // brushes
        "bar.png", "big_bar.png",
        // make-up scene
        "make up/make_up_images/make_up_bg.png", "make up/make_up_images/face skins/mp_face_1.png",
        "make up/make_up_images/eyebrow.png", "make up/make_up_images/make_up_horizontal_shelf.png",
        "make up/make_up_images/make_up_vertical_shelf.png",
        "make up/make_up_images/make_up_vertical_shelf_tall.png",
        "make up/make_up_images/temp Images/temp Blushon /mp_temp_blushon.png",
        "make up/hori_table_images/skin eyes hair/mp_skin_shader.png",
        "make up/hori_table_images/skin eyes hair/mp_hair_brush.png",
        "make up/hori_table_images/skin eyes hair/mp_lenses.png",
        "make up/hori_table_images/eyeliner/mp_eye_liner_box.png",
        "make up/hori_table_images/eyeliner/mp_eye_liner_brush.png",
        "make up/hori_table_images/eye Liner/mp_liner_box.png",
        "make up/hori_table_images/eye Liner/mp_liner_brush.png",
        // closet scene
        "CLoset/screen_buttons/closet_bg.png", "CLoset/screen_buttons/temp_cl_background.png",
        "CLoset/Object/Figure/cl_figure.png", "CLoset/Object/Figure/cl_o_face_2.png",
        "CLoset/screen_buttons/closet_horizontal_shelf.png",
        "CLoset/screen_buttons/closet_vertical_shelf.png",
        "CLoset/screen_buttons/closet_vertical_shelf_tall.png",
        // pop-up
        "cp_transparent_bg.png", "cp_popup_bg.png", "cp_ok_button.png", "cp_ok_button_hover.png",
        "cp_notnow_button.png", "cp_notnow_button_hover.png"};
    // Each stem stands for two files, normal and hover, so the four stems add eight names.
    for (const char* m : {"get", "post", "put", "delete"}) {
        v.push_back(std::string("http/http_") + m + ".png");
        v.push_back(std::string("http/http_") + m + "_hover.png");
    }
    for (int i = 1; i <= 6; ++i)
        v.push_back(fmt("%s%d.png", "spa/spa_eye_brow_", i));
    for (const char* b : {"beauty_closet", "beauty_make_up", "beauty_back", "beauty_volume",
                          "beauty_volume_mute", "beauty_redo", "beauty_print"})
        v.push_back(std::string("make up/make_up_images/screen_buttons/") + b + ".png");
    // The pressed names are spelled out instead of being built from the list above, because
    // "beauty_make_up_hower" breaks the pattern and the muted volume button has no pressed
    // picture.
    for (const char* b : {"beauty_closet_hover", "beauty_make_up_hower", "beauty_back_hover",
                          "beauty_volume_hover", "beauty_redo_hover", "beauty_print_hover"})
        v.push_back(std::string("make up/make_up_images/screen_buttons/") + b + ".png");
    for (const char* b : {"closet_left_normal",
                          "closet_left_hover",
                          "closet_right_normal",
                          "closet_right_hover",
                          "closet_make_up",
                          "closet_make_up_hower",
                          "closet_spa",
                          "closet_spa_hover",
                          "closet_back_button",
                          "closet_back_button_hover",
                          "closet_volume",
                          "closet_volume_mute",
                          "closet_volume_hover",
                          "closet_redo",
                          "closet_redo_hover",
                          "closet_print",
                          "closet_print_hover",
                          "closet_shoes_normal",
                          "closet_neckles_normal",
                          "closet_sunglasses_normal",
                          "closet_dress_normal",
                          "closet_earring_normal",
                          "closet_propes_normal",
                          "closet_purse_normal"})
        v.push_back(std::string("CLoset/screen_buttons/") + b + ".png");

    // make-up catalogue
    const std::string temp = "make up/make_up_images/temp Images/";
    // These folder names end in a space, before the slash. The string from c_str() belongs to a
    // temporary that lives until the end of the full statement, long enough for series to finish
    // with it.
    append(v, series((temp + "temp Lips /mp_temp_lips_").c_str(), 1, 8));
    append(v, series((temp + "temp Lips /mp_temp_lips_glitter_").c_str(), 1, 8));
    append(v, series((temp + "temp Lips /mp_temp_lipstick_cap_").c_str(), 1, 2));
    append(v, series((temp + "temp Blushon /mp_temp_blushon_obj_").c_str(), 1, 4));
    append(v, series("make up/hori_table_images/blushon/mp_face_shades_", 1, 4));
    append(v, series("make up/hori_table_images/lipstick/mp_o_lips_", 1, 8));
    append(v, series("make up/hori_table_images/lipstick/mp_o_lips_glitter_", 1, 8));
    append(v, series("make up/hori_table_images/maskara stick/mp_maskara_", 1, 7));
    append(v, series("make up/make_up_images/hair/mp_o_hair_", 1, 16));
    append(v, series("make up/make_up_images/eyes/mp_o_eye_", 1, 6));
    append(v, series("make up/make_up_images/eyeliner/mp_o_eye_liner_", 1, 6));
    append(v, series("make up/make_up_images/maskara/mp_o_maskara_", 1, 7));
    // This series starts at 2 and joins its number with a hyphen, so 2 to 17 is 16 pictures and
    // there is no number 1 to ask for.
    append(v, series("make up/make_up_images/lips/mp_0_lips-", 2, 17));
    // Blush and eye shade come in each of her four skin tones, and so does
    // every picture that shows her skin.
    for (int tone = 1; tone <= 4; ++tone) {
        // The first number is the tone and the second the variant: tone 3, shade 5 is
        // "mp_o_eye_shade_3_5.png". With the blush below, each tone adds 6 + 4 = 10 names, 40 for
        // the four.
        for (int n = 1; n <= 6; ++n)
            v.push_back(
                fmt2("%s%d_%d.png", "make up/make_up_images/eyeshade/mp_o_eye_shade_", tone, n));
        for (int n = 1; n <= 4; ++n)
            v.push_back(fmt2("%s%d_%d.png", "make up/make_up_images/face shades/mp_o_face_shades_",
                             tone, n));
        // The first tone's skin pictures have plain names and are already in the list at the top.
        // Without this line "mp_face_1.png" would be listed twice, and names ending in "_tone1"
        // would be demanded as well.
        if (tone == 1) continue;
        v.push_back(fmt("%s%d.png", "make up/make_up_images/face skins/mp_face_", tone));
        for (const char* stem :
             {"spa/spa_face_lips", "spa/spa_face_dirty", "CLoset/Object/Figure/cl_figure",
              "CLoset/Object/Figure/cl_o_face_2"})
            v.push_back(fmt("%s_tone%d.png", stem, tone));
    }
    // Here the folder is part of the format and only the file prefix is passed in, so the first
    // row yields "make up/vertical_table_images/skin tones/mp_body_1.png" and its three
    // successors.
    struct Vertical {
        const char* format;
        const char* prefix;
        int count;
    };
    for (const Vertical& c :
         {Vertical{"make up/vertical_table_images/skin tones/%s%d.png", "mp_body_", 4},
          Vertical{"make up/vertical_table_images/hairs shelf/%s%d.png", "mp_hair_", 16},
          Vertical{"make up/vertical_table_images/eyeshelf/%s%d.png", "mp_eye_", 6},
          Vertical{"make up/vertical_table_images/eyeshades/%s%d.png", "mp_eye_shade_", 6},
          Vertical{"make up/vertical_table_images/eyeliner/%s%d.png", "mp_eye_liner_", 6}})
        for (int n = 1; n <= c.count; ++n)
            v.push_back(fmt(c.format, c.prefix, n));

    // closet catalogue: thumbnails "%s%s%d.png", worn pictures "%s%d.png"
    struct Category {
        // Thumbnail and worn picture are numbered alike but named apart: thumbnail
        // "cl_cloth_3.png" goes with "cl_o_paint_3.png". One count serves both, so adding a
        // garment means adding both files.
        const char* thumbFolder;
        const char* thumbPrefix;
        const char* picturePrefix;
        int count;
    };
    // The counts add up to 65 items, hence 130 names. The size and colour tests below repeat these
    // ranges by hand, so a changed count has to be changed there too, or the new pictures escape
    // those checks.
    for (const Category& c :
         {Category{"CLoset/thumbnail/Shoes/", "cl_shoe_", "CLoset/Object/Shoes/cl_o_shoe_", 9},
          Category{"CLoset/thumbnail/Necklace/", "cl_neckles_",
                   "CLoset/Object/Necklace/cl_o_neckles_", 6},
          Category{"CLoset/thumbnail/glasses/", "cl_glass_", "CLoset/Object/glasses/cl_o_glasses_",
                   7},
          Category{"CLoset/thumbnail/Cloths/", "cl_cloth_", "CLoset/Object/Cloth/cl_o_paint_", 24},
          Category{"CLoset/thumbnail/Earings/", "cl_earring_",
                   "CLoset/Object/Earings/cl_o_earring_", 6},
          Category{"CLoset/thumbnail/Hair Props/", "cl_hat_", "CLoset/Object/Hair Props/cl_o_hat_",
                   5},
          Category{"CLoset/thumbnail/Purse/", "cl_purse_", "CLoset/Object/Purses/cl_o_purse_",
                   8}}) {
        for (int n = 1; n <= c.count; ++n) {
            v.push_back(fmtss("%s%s%d.png", c.thumbFolder, c.thumbPrefix, n));
            v.push_back(fmt("%s%d.png", c.picturePrefix, n));
        }
    }
    return v;
}

// Names without their folder; the sound test puts "Sounds/" in front. The background loop is not
// among them because it is a WAV and is checked differently.
const std::vector<std::string> kEffects = {
    "save.mp3",           "mainGameClicked.mp3",    "click.mp3",  "backButtonClick.mp3",
    "hangerClicked.mp3",  "lipstickBtnClicked.mp3", "replay.mp3", "nextBackButton.mp3",
    "sideClickSound.mp3", "mainBlushonClicked.mp3"};

// ---------------------------------------------------------------- helpers

struct Stats {
    std::size_t visible = 0; // pixels with alpha > 16
    double lumaSpread = 0;   // standard deviation of the visible pixels' luma
    double alphaSpread = 0;  // and of their alpha
};

// One pass gathers the sums and the sums of squares, from which both spreads follow without a
// second loop. A picture with nothing visible keeps all three results at 0.
Stats stats(const Picture& p) {
    Stats s;
    double n = 0, sum = 0, sum2 = 0, asum = 0, asum2 = 0;
    std::size_t visible = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const std::uint8_t* px = p.at(x, y);
            // Nearly transparent pixels are left out, since their colour can't be seen and would
            // distort the luma spread.
            if (px[3] > 16) {
                ++visible;
                // The three weights add up to 1, so luma stays within 0 to 255 like the channels.
                double l = 0.3 * px[0] + 0.59 * px[1] + 0.11 * px[2];
                sum += l;
                sum2 += l * l;
                asum += px[3];
                asum2 += double(px[3]) * px[3];
                n += 1;
            }
        }
    s.visible = visible;
    // Standard deviation as the root of the mean square minus the squared mean. Half the pixels at
    // alpha 100 and half at 200 give 25000 - 22500 = 2500, a spread of 50. For an even picture
    // rounding can push the difference just below zero, and without the max the root would be NaN.
    auto spread = [n](double a, double a2) {
        return std::sqrt(std::max(0.0, a2 / n - (a / n) * (a / n)));
    };
    if (n > 0) {
        s.lumaSpread = spread(sum, sum2);
        s.alphaSpread = spread(asum, asum2);
    }
    return s;
}

// Mean difference per byte over all four channels, transparent pixels included. Darkening every
// colour channel by 12 and leaving alpha alone gives 36 / 4 = 9. Pictures of unequal size can't be
// compared byte by byte and count as entirely different.
double pixelDifference(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) return 1e9;
    double d = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        d += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return d / double(a.rgba.size());
}

// Share of the pixels either picture shows whose alpha-weighted colour
// differs clearly: how different two variants look where they are drawn.
double visibleDifference(const Picture& a, const Picture& b) {
    // Unequal sizes count as a full difference, the highest share this function can return.
    if (a.w != b.w || a.h != b.h) return 1.0;
    double differ = 0, n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        // Pixels faint in both pictures are skipped. Overlays as large as the window are mostly
        // empty, and counting that emptiness would shrink the share until no two variants passed.
        if (a.rgba[i + 3] <= 40 && b.rgba[i + 3] <= 40) continue;
        double d = 0;
        // Colour is weighted by alpha so that opacity counts as well as hue. Red 200 at alpha 255
        // weighs 200, at alpha 51 only 40; the difference of 160 is well over the limit of 40 for
        // the three channels together.
        for (int c = 0; c < 3; ++c)
            d += std::abs(a.rgba[i + c] * a.rgba[i + 3] - b.rgba[i + c] * b.rgba[i + 3]) / 255.0;
        differ += d > 40 ? 1 : 0;
        n += 1;
    }
    // If neither picture shows anything, the answer is 0, so two blank variants are reported as
    // alike.
    return n > 0 ? differ / n : 0;
}

// Opaque-pixel bounding box in design coordinates of a picture placed at (cx, cy).
struct Box {
    // The box starts inside out, so the first pixel found sets all four sides. If none is found it
    // stays that way, which is what empty() detects.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool empty() const { return x1 < x0; }
};
// Scans the whole picture, counting only pixels of at least minAlpha, so soft edges and faint
// shadows don't widen the box. A higher minAlpha gives a tighter box.
Box designBox(const Picture& p, double cx, double cy, int minAlpha = 40) {
    Box b;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y)[3] >= minAlpha) {
                // Measures to pixel centres, hence the halves, and turns the row upside down as
                // alphaAtDesign does. With a 768x1024 picture centred at (384, 409.6), column 0
                // lies at x = 0.5 and row 0 at y = 921.1.
                double dx = x + 0.5 + cx - p.w / 2.0, dy = cy + p.h / 2.0 - (y + 0.5);
                b.x0 = std::min(b.x0, dx);
                b.x1 = std::max(b.x1, dx);
                b.y0 = std::min(b.y0, dy);
                b.y1 = std::max(b.y1, dy);
            }
    return b;
}

// ---------------------------------------------------------------- tests

TEST(AssetManifest, EveryPictureTheGameNamesIsARealPicture) {
    std::vector<std::string> names = pictureNames();
    // Sorting brings equal names together, because adjacent_find compares only neighbours.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "name listed twice";
    for (const std::string& n : names) {
        const Picture& p = cached(n);
        // Stops at the first missing file, since the statistics of an empty picture would only add
        // misleading messages.
        ASSERT_TRUE(p.ok()) << "missing or unreadable: \"" << n << "\"";
        Stats s = stats(p);
        EXPECT_GT(s.visible, 120u) << n << " is empty";
        // a drawn picture has shading or soft edges; a flat box does not
        EXPECT_TRUE(s.lumaSpread > 4.0 || s.alphaSpread > 8.0) << n << " looks flat";
    }
}

TEST(AssetManifest, SoundsAreRealWavAndMp3AndDifferFromEachOther) {
    std::vector<std::uint8_t> wav = readFile("Sounds/background_sound.wav");
    // Besides catching a stub, this size check makes the fixed offsets read below valid.
    ASSERT_GT(wav.size(), 44u * 1024u) << "background loop missing or too short";
    // A WAV file opens with "RIFF", then four bytes of length, then "WAVE", hence the gap between
    // the two ranges.
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // 16-bit PCM: the loop's first and last samples are close, so it loops without a click
    auto sample = [&](std::size_t i) { return int(std::int16_t(wav[i] | (wav[i + 1] << 8))); };
    // Offset 44 is the first sample after a plain 44-byte header, and the last two bytes are taken
    // as the final sample, so the file must have that header and no chunk after its data. Samples
    // are low byte first and signed: 0x18, 0xFC is 0xFC18, which reads as -1000.
    int first = sample(44), last = sample(wav.size() - 2);
    EXPECT_LT(std::abs(first - last), 3000) << "the loop jumps where it wraps";

    std::vector<std::vector<std::uint8_t>> seen;
    for (const std::string& e : kEffects) {
        std::vector<std::uint8_t> mp3 = readFile("Sounds/" + e);
        ASSERT_GT(mp3.size(), 400u) << e << " missing or empty";
        std::size_t i = 0;
        // An ID3v2 tag may come before the audio. It has a ten-byte header whose last four bytes
        // hold the length, seven bits in each: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the audio
        // starts at 267. Reading them as ordinary eight-bit bytes would land in the wrong place.
        if (mp3.size() > 10 && mp3[0] == 'I' && mp3[1] == 'D' && mp3[2] == '3')
            i = 10 + ((mp3[6] & 0x7f) << 21 | (mp3[7] & 0x7f) << 14 | (mp3[8] & 0x7f) << 7 |
                      (mp3[9] & 0x7f));
        // A tag length reaching past the end of the file must stop the test before the next line
        // reads there.
        ASSERT_LT(i + 1, mp3.size());
        // An MPEG audio frame begins with eleven set bits: a byte of 0xFF and the top three bits
        // of the next. The mask leaves the other five free, as they vary with version, layer and
        // checksum.
        EXPECT_TRUE(mp3[i] == 0xff && (mp3[i + 1] & 0xe0) == 0xe0) << e << " is not MPEG audio";
        for (const auto& other : seen)
            EXPECT_NE(mp3, other) << e << " is a copy of another effect";
        // Stored only after the comparison, or each effect would match itself. The ten effects are
        // thus compared in 45 pairs.
        seen.push_back(mp3);
    }
}

// The description is searched as plain text, not parsed as XML, so keys must be written exactly as
// "<key>name</key>" with no spaces inside the tags.
TEST(AssetManifest, ShowerSprayDescriptionNamesItsTexture) {
    std::vector<std::uint8_t> raw = readFile("spa/shower.plist");
    std::string plist(raw.begin(), raw.end());
    ASSERT_NE(plist.find("<plist"), std::string::npos);
    for (const char* key : {"maxParticles",
                            "duration",
                            "particleLifespan",
                            "particleLifespanVariance",
                            "gravityx",
                            "gravityy",
                            "speed",
                            "speedVariance",
                            "angle",
                            "angleVariance",
                            "startColorRed",
                            "startColorAlpha",
                            "finishColorRed",
                            "finishColorAlpha",
                            "startParticleSize",
                            "startParticleSizeVariance",
                            "finishParticleSize",
                            "sourcePositionVariancex",
                            "sourcePositionVariancey",
                            "blendFuncSource",
                            "blendFuncDestination",
                            "emitterType",
                            "textureFileName"})
        EXPECT_NE(plist.find(std::string("<key>") + key + "</key>"), std::string::npos) << key;
    std::size_t k = plist.find("<key>textureFileName</key>");
    ASSERT_NE(k, std::string::npos);
    // The value is the first string element after the key. The 8 is the length of "<string>": in
    // "<string>a.png</string>" the tags are found at 0 and 13, so five characters are taken from
    // position 8.
    std::size_t s = plist.find("<string>", k), e = plist.find("</string>", k);
    ASSERT_TRUE(s != std::string::npos && e != std::string::npos);
    std::string texture = plist.substr(s + 8, e - s - 8);
    EXPECT_TRUE(cached("spa/" + texture).ok()) << "texture beside the description: " << texture;
}

TEST(AssetManifest, FontsForTheLabels) {
    for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        std::vector<std::uint8_t> ttf = readFile(f);
        ASSERT_GT(ttf.size(), 10000u) << f;
        // A TrueType file starts with the version number 0x00010000, whose first two bytes are 0
        // and 1. The size check before it also makes these two reads valid.
        EXPECT_EQ(ttf[0], 0);
        EXPECT_EQ(ttf[1], 1);
    }
}

TEST(AssetManifest, BrushesAreSoftRoundStampsAndTheBigOneIsLarger) {
    const Picture& bar = cached("bar.png");
    const Picture& big = cached("big_bar.png");
    ASSERT_TRUE(bar.ok() && big.ok());
    EXPECT_GT(big.w, bar.w);
    EXPECT_GT(big.h, bar.h);
    for (const Picture* p : {&bar, &big}) {
        EXPECT_EQ(p->alphaAt(p->w / 2, p->h / 2), 255) << "opaque middle";
        EXPECT_LT(p->alphaAt(0, 0), 5) << "transparent corner";
        // Samples 35% of the width right of the centre, about 70% of the way to the edge. For a
        // stamp 64 wide that is column 32 + 22 = 54. A hard disc would show 255 or 0 there, and
        // both limits rule that out.
        int mid = p->alphaAt(p->w / 2 + int(p->w * 0.35), p->h / 2);
        EXPECT_GT(mid, 5) << "soft fall-off, not a hard disc";
        EXPECT_LT(mid, 250) << "soft fall-off, not a hard disc";
    }
}

// Pictures whose texture is swapped on a sprite that keeps its size (the shelf
// tools, hair and eye colours, garments) must share one size.
TEST(AssetManifest, SwappedPicturesShareTheirSize) {
    const std::string temp = "make up/make_up_images/temp Images/";
    std::vector<std::vector<std::string>> groups = {
        {"spa/spa_tweezer.png", "spa/spa_tweezer_close.png"},
        {"spa/spa_shelf_cucumbe_1.png", "spa/spa_shelf_cucumbe_2.png", "spa/spa_cucumbe.png"},
        series("make up/make_up_images/hair/mp_o_hair_", 1, 16),
        series("make up/make_up_images/eyes/mp_o_eye_", 1, 6),
        series("make up/make_up_images/eyeliner/mp_o_eye_liner_", 1, 6),
        series("make up/make_up_images/maskara/mp_o_maskara_", 1, 7),
        series("CLoset/Object/Shoes/cl_o_shoe_", 1, 9),
        series("CLoset/Object/Necklace/cl_o_neckles_", 1, 6),
        series("CLoset/Object/glasses/cl_o_glasses_", 1, 7),
        series("CLoset/Object/Cloth/cl_o_paint_", 1, 24),
        series("CLoset/Object/Earings/cl_o_earring_", 1, 6),
        series("CLoset/Object/Hair Props/cl_o_hat_", 1, 5),
        series("CLoset/Object/Purses/cl_o_purse_", 1, 8),
    };
    // Shelf boxes and the pictures held in the hand go into one group, because they replace each
    // other on the same sprite. The lipsticks below are joined likewise: 8 plain, 8 glitter and 2
    // caps make 18 pictures of one size.
    std::vector<std::string> blush =
        series("make up/hori_table_images/blushon/mp_face_shades_", 1, 4);
    append(blush, series((temp + "temp Blushon /mp_temp_blushon_obj_").c_str(), 1, 4));
    groups.push_back(blush);
    std::vector<std::string> lips = series("make up/hori_table_images/lipstick/mp_o_lips_", 1, 8);
    append(lips, series("make up/hori_table_images/lipstick/mp_o_lips_glitter_", 1, 8));
    append(lips, series((temp + "temp Lips /mp_temp_lipstick_cap_").c_str(), 1, 2));
    groups.push_back(lips);
    for (const auto& g : groups) {
        const Picture& first = cached(g.front());
        // The first picture sets the size for its group, so it must have loaded. Any other that
        // failed has size 0x0 and is caught by the comparisons.
        ASSERT_TRUE(first.ok()) << g.front();
        for (const std::string& n : g) {
            const Picture& p = cached(n);
            EXPECT_EQ(p.w, first.w) << n << " vs " << g.front();
            EXPECT_EQ(p.h, first.h) << n << " vs " << g.front();
        }
    }
    // the closet figure and every garment are one full-figure canvas
    const Picture& figure = cached("CLoset/Object/Figure/cl_figure.png");
    // One shoe, one dress and one purse are enough here, because the groups above already tie the
    // rest of each series to the same size.
    for (const char* n :
         {"CLoset/Object/Shoes/cl_o_shoe_1.png", "CLoset/Object/Cloth/cl_o_paint_1.png",
          "CLoset/Object/Purses/cl_o_purse_2.png", "CLoset/Object/Figure/cl_o_face_2.png"}) {
        EXPECT_EQ(cached(n).w, figure.w) << n;
        EXPECT_EQ(cached(n).h, figure.h) << n;
    }
}

TEST(AssetManifest, ColourVariantsAreClearlyDifferent) {
    std::vector<std::vector<std::string>> groups = {
        series("make up/make_up_images/lips/mp_0_lips-", 2, 17),
        series("make up/make_up_images/eyes/mp_o_eye_", 1, 6),
        series("make up/make_up_images/hair/mp_o_hair_", 1, 16),
        series("make up/make_up_images/maskara/mp_o_maskara_", 1, 7),
        series("make up/make_up_images/eyeliner/mp_o_eye_liner_", 1, 6),
        series("CLoset/Object/Cloth/cl_o_paint_", 1, 24),
        series("CLoset/Object/Shoes/cl_o_shoe_", 1, 9),
    };
    // Shades and blush are compared within the first skin tone only; the other tones are not part
    // of this check.
    std::vector<std::string> shades, blush;
    for (int n = 1; n <= 6; ++n)
        shades.push_back(
            fmt2("%s%d_%d.png", "make up/make_up_images/eyeshade/mp_o_eye_shade_", 1, n));
    for (int n = 1; n <= 4; ++n)
        blush.push_back(
            fmt2("%s%d_%d.png", "make up/make_up_images/face shades/mp_o_face_shades_", 1, n));
    groups.push_back(shades);
    groups.push_back(blush);
    // Compares each pair once, as j starts after i: 16 hair colours make 120 pairs and 24 dresses
    // 276. Two variants pass when more than a tenth of the pixels they show differ clearly.
    for (const auto& g : groups)
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                EXPECT_GT(visibleDifference(cached(g[i]), cached(g[j])), 0.1)
                    << g[i] << " looks like " << g[j];
            }
}

TEST(AssetManifest, PressedButtonsLookPressed) {
    struct Pair {
        const char* normal;
        const char* pressed;
    };
    const std::string s = "spa/screen_buttons/", m = "make up/make_up_images/screen_buttons/",
                      c = "CLoset/screen_buttons/";
    // Normal picture first, pressed one second. The last two pairs are sound on and sound off
    // rather than pressed states, but a player must be able to tell them apart just as easily.
    std::vector<std::pair<std::string, std::string>> pairs = {
        {s + "spa_closet.png", s + "spa_closet_hover.png"},
        {s + "spa_make_up.png", s + "spa_make_up_hower.png"},
        {s + "spa_back_button.png", s + "spa_back_button_hover.png"},
        {s + "spa_volume.png", s + "spa_volume_hover.png"},
        {s + "spa_redo.png", s + "spa_redo_hover.png"},
        {s + "spa_print.png", s + "spa_print_hover.png"},
        {m + "beauty_closet.png", m + "beauty_closet_hover.png"},
        {m + "beauty_make_up.png", m + "beauty_make_up_hower.png"},
        {m + "beauty_back.png", m + "beauty_back_hover.png"},
        {m + "beauty_volume.png", m + "beauty_volume_hover.png"},
        {m + "beauty_redo.png", m + "beauty_redo_hover.png"},
        {m + "beauty_print.png", m + "beauty_print_hover.png"},
        {c + "closet_left_normal.png", c + "closet_left_hover.png"},
        {c + "closet_right_normal.png", c + "closet_right_hover.png"},
        {c + "closet_make_up.png", c + "closet_make_up_hower.png"},
        {c + "closet_spa.png", c + "closet_spa_hover.png"},
        {c + "closet_back_button.png", c + "closet_back_button_hover.png"},
        {c + "closet_volume.png", c + "closet_volume_hover.png"},
        {c + "closet_redo.png", c + "closet_redo_hover.png"},
        {c + "closet_print.png", c + "closet_print_hover.png"},
        {"cp_ok_button.png", "cp_ok_button_hover.png"},
        {"cp_notnow_button.png", "cp_notnow_button_hover.png"},
        {s + "spa_volume.png", s + "spa_volume_mute.png"},
        {"main menu/main_volume_on.png", "main menu/main_volume_off.png"},
    };
    // The difference is averaged over the whole picture, transparent margin included, so a change
    // confined to a small spot may not reach 8.
    for (const auto& [a, b] : pairs)
        EXPECT_GT(pixelDifference(cached(a), cached(b)), 8.0) << a << " and " << b << " look alike";
}

// The spa screen places its face pictures at (0.5 w, 0.4 h); eyes lie under the
// cucumber slices, the clean face covers the dirty one, blemishes sit on skin.
TEST(AssetManifest, SpaFaceOverlaysLineUp) {
    const double cx = 0.5 * W, cy = 0.4 * H;
    const Picture& clean = cached("spa/spa_face_lips.png");
    const Picture& dirty = cached("spa/spa_face_dirty.png");
    ASSERT_TRUE(clean.ok() && dirty.ok());
    ASSERT_EQ(clean.w, dirty.w);
    ASSERT_EQ(clean.h, dirty.h);
    std::size_t uncovered = 0;
    // Being of equal size, the two faces can be compared pixel by pixel. Two steps of alpha are
    // forgiven: 253 over 255 still counts as covered, 252 does not. One uncovered pixel is enough
    // to fail.
    for (int y = 0; y < dirty.h; ++y)
        for (int x = 0; x < dirty.w; ++x)
            if (clean.alphaAt(x, y) + 2 < dirty.alphaAt(x, y)) ++uncovered;
    EXPECT_EQ(uncovered, 0u) << "the clean face must hide the whole dirty face";

    // the eyes are where the cucumber slices go: a white eyeball next to the iris
    for (auto [fx, fy] : {std::pair{0.37, 0.484}, std::pair{0.635, 0.48}}) {
        double ex = fx * W, ey = fy * H;
        EXPECT_EQ(alphaAtDesign(clean, cx, cy, ex, ey), 255);
        int whites = 0;
        // Takes 21 samples along a row through the eye, 40 units to each side in steps of 4. At
        // least four must be nearly white, which a closed eye or bare skin would not give. The
        // samples use the unchecked at(), so the face picture must reach that far beyond both
        // eyes.
        for (int dx = -40; dx <= 40; dx += 4) {
            int px = int(std::lround(ex + dx - cx + clean.w / 2.0));
            int py = int(std::lround(clean.h / 2.0 - (ey - cy)));
            const std::uint8_t* p = clean.at(px, py);
            if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++whites;
        }
        EXPECT_GE(whites, 4) << "no eye white near the cucumber position " << fx << ", " << fy;
        // the slice is big enough to cover the eye
        const Picture& slice = cached("spa/spa_cucumbe.png");
        // Eighty is the span sampled above, from -40 to 40.
        EXPECT_GE(slice.w, 80);
    }
    // pimples and blackheads lie on the face
    for (const char* n : {"spa/spa_pimples.png", "spa/spa_blackheads.png", "spa/spa_face_wash.png",
                          "spa/spa_face_cream.png", "spa/spa_facial.png"}) {
        const Picture& p = cached(n);
        ASSERT_EQ(p.w, clean.w) << n;
        ASSERT_EQ(p.h, clean.h) << n;
        // Each clearly visible blemish or foam pixel is counted as on or off the skin, where skin
        // means a fully opaque pixel of the clean face. The overlay must have the face's size,
        // asserted just before, for the same (x, y) to mean the same spot. Requiring some pixels
        // on the face keeps a blank overlay from passing.
        std::size_t off = 0, on = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.alphaAt(x, y) > 60) (clean.alphaAt(x, y) == 255 ? on : off) += 1;
        EXPECT_GT(on, 0u) << n;
        EXPECT_EQ(off, 0u) << n << " spills off the face";
    }
    // stray brow hairs: small pictures, each centred on visible skin
    const std::pair<double, double> hairs[] = {{0.343, 0.51}, {0.41, 0.545},  {0.416, 0.5},
                                               {0.594, 0.5},  {0.663, 0.508}, {0.644, 0.545}};
    // Position i belongs to picture i + 1, since the files are numbered from 1. The order of the
    // table therefore matters. The first hair is looked for at design point (263.4, 522.2).
    for (int i = 0; i < 6; ++i) {
        const Picture& h = cached(fmt("%s%d.png", "spa/spa_eye_brow_", i + 1));
        EXPECT_LT(h.w, 80);
        EXPECT_EQ(alphaAtDesign(clean, cx, cy, hairs[i].first * W, hairs[i].second * H), 255);
    }
}

// The towel is a full-window frame: open over the face, covering the hair.
TEST(AssetManifest, TowelFramesTheFaceOnBothScreenShapes) {
    struct Case {
        const char* name;
        double w, h;
    };
    for (const Case& c : {Case{"spa/spa_towell_iphone5.png", 768, 1024},
                          Case{"spa_towell_iphone5.png", 640, 1136}}) {
        const Picture& t = cached(c.name);
        ASSERT_EQ(t.w, int(c.w)) << c.name;
        ASSERT_EQ(t.h, int(c.h)) << c.name;
        // the face is scaled by w/768 and centred at 0.4 h; look at its eyes and mouth
        double s = c.w / 768.0;
        // Takes a point on the design face to a pixel of the towel picture, scaling about the face
        // centre (384, 409.6). On the 640x1136 screen s is 0.833, so the left eye lands at column
        // 236 and row 609. Both towels can thus be checked with the same design points.
        auto px = [&](double x, double y) {
            return t.alphaAt(int(c.w / 2 + (x - 384) * s),
                             int(c.h - (0.4 * c.h + (y - 409.6) * s)));
        };
        EXPECT_EQ(px(0.37 * W, 0.484 * H), 0) << c.name << " covers the left eye";
        EXPECT_EQ(px(0.635 * W, 0.48 * H), 0) << c.name << " covers the right eye";
        EXPECT_EQ(px(384, 420), 0) << c.name << " covers the nose";
        // A point high above the eyes, where the towel has to be nearly opaque to hide the hair.
        EXPECT_GT(px(384, 760), 200) << c.name << " leaves the crown open";
    }
}

// The make-up screen: the eye picture at 0.47 h, the eyebrow at 0.515 h, the
// colour pictures full-window overlays at their own heights, all on one face.
TEST(AssetManifest, MakeUpOverlaysLineUpWithTheFace) {
    const Picture& face = cached("make up/make_up_images/face skins/mp_face_1.png");
    ASSERT_TRUE(face.ok());
    const double fcx = 0.5 * W, fcy = 0.4 * H;
    // On the face means on fully opaque skin; the soft rim of the picture does not count.
    auto onFace = [&](double x, double y) { return alphaAtDesign(face, fcx, fcy, x, y) == 255; };

    // eyes: opaque at the eye positions the spa uses too
    for (int n = 1; n <= 6; ++n) {
        const Picture& eye = cached(fmt("%s%d.png", "make up/make_up_images/eyes/mp_o_eye_", n));
        // The eye picture is placed higher than the face, at 0.47 h, so its own centre has to be
        // used. The first two samples need an eye at each cucumber position, and the third needs
        // the gap between them to be clear.
        EXPECT_GT(alphaAtDesign(eye, 0.5 * W, 0.47 * H, 0.37 * W, 0.484 * H), 200) << n;
        EXPECT_GT(alphaAtDesign(eye, 0.5 * W, 0.47 * H, 0.635 * W, 0.48 * H), 200) << n;
        EXPECT_LT(alphaAtDesign(eye, 0.5 * W, 0.47 * H, 0.5 * W, 0.484 * H), 10) << n;
    }
    Box brow = designBox(cached("make up/make_up_images/eyebrow.png"), 0.5 * W, 0.515 * H);
    // y0 is the lower edge, as design y grows upwards: it must lie above 495.616 + 10 = 505.616.
    EXPECT_GT(brow.y0, 0.484 * H + 10) << "eyebrows above the eyes";
    EXPECT_TRUE(onFace(brow.x0 + 4, (brow.y0 + brow.y1) / 2));

    // One row per picture, so that overlays placed at different heights can share the checks
    // below. The opaque part must lie between minBottom and maxTop, both in design units from the
    // bottom of the screen.
    struct Overlay {
        std::string name;
        double fy;     // placement height, fraction of h
        double maxTop; // the overlay's opaque part stays below this design y
        double minBottom;
    };
    std::vector<Overlay> overlays;
    // The limits keep lips and blush below 512, while eye shade, liner and lashes may reach 600
    // but not come down to 440. An overlay drawn for one placement height but listed with another
    // would shift out of its band.
    for (int n = 2; n <= 17; ++n)
        overlays.push_back(
            {fmt("%s%d.png", "make up/make_up_images/lips/mp_0_lips-", n), 0.4, 512, 250});
    for (int n = 1; n <= 4; ++n)
        overlays.push_back(
            {fmt2("%s%d_%d.png", "make up/make_up_images/face shades/mp_o_face_shades_", 1, n), 0.4,
             512, 300});
    for (int n = 1; n <= 6; ++n)
        overlays.push_back(
            {fmt2("%s%d_%d.png", "make up/make_up_images/eyeshade/mp_o_eye_shade_", 1, n), 0.42,
             600, 440});
    for (int n = 1; n <= 6; ++n)
        overlays.push_back({fmt("%s%d.png", "make up/make_up_images/eyeliner/mp_o_eye_liner_", n),
                            0.418, 600, 440});
    for (int n = 1; n <= 7; ++n)
        overlays.push_back(
            {fmt("%s%d.png", "make up/make_up_images/maskara/mp_o_maskara_", n), 0.413, 600, 440});
    for (const Overlay& o : overlays) {
        const Picture& p = cached(o.name);
        ASSERT_TRUE(p.ok()) << o.name;
        EXPECT_EQ(p.w, 768) << o.name << " is a full-window overlay";
        EXPECT_EQ(p.h, 1024) << o.name << " is a full-window overlay";
        Box b = designBox(p, 0.5 * W, o.fy * H, 60);
        // This must come before the range checks. An empty box has y1 at -1e9 and y0 at 1e9, which
        // would satisfy both limits.
        ASSERT_FALSE(b.empty()) << o.name;
        EXPECT_LT(b.y1, o.maxTop) << o.name;
        EXPECT_GT(b.y0, o.minBottom) << o.name;
        // For a picture with a part on each side of the face, the middle of the box is the skin
        // between them, so this tests the placement and not the paint itself.
        EXPECT_TRUE(onFace((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2)) << o.name << " is off the face";
    }
    // hair leaves the face open: eyes, nose and mouth stay uncovered
    for (int n = 1; n <= 16; ++n) {
        // Hair shares the face's centre, unlike the eye overlays. Four points must stay clear and
        // one high on the head must be covered, so neither a blank picture nor one that hides the
        // face can pass.
        const Picture& hair = cached(fmt("%s%d.png", "make up/make_up_images/hair/mp_o_hair_", n));
        for (auto [x, y] : {std::pair{0.37 * W, 0.484 * H}, std::pair{0.635 * W, 0.48 * H},
                            std::pair{384.0, 430.0}, std::pair{384.0, 360.0}})
            EXPECT_LT(alphaAtDesign(hair, fcx, fcy, x, y), 10)
                << "hair " << n << " covers the face";
        EXPECT_GT(alphaAtDesign(hair, fcx, fcy, 384, 700), 200)
            << "hair " << n << " leaves the head bald";
    }
}

// Shelf tools stand in their cells: a picture at (10, 25) from the cell corner
// stays within the cell's touch area, give or take a little.
TEST(AssetManifest, SpaToolsFitTheirTouchAreas) {
    // hitW and hitH are the touch area, and the shifts move the picture from its usual (10, 25)
    // offset within the cell.
    struct Tool {
        const char* name;
        double hitW, hitH, shiftX, shiftY;
    };
    for (const Tool& t :
         {Tool{"spa/spa_soup_bottle.png", 110, 256, 0, 0},
          Tool{"spa/spa_soup.png", 219, 171, 15, 0}, Tool{"spa/spa_pink_brush.png", 299, 123, 0, 0},
          Tool{"spa/spa_pink_cream.png", 172, 107, 0, 0},
          Tool{"spa/spa_shelf_cucumbe_1.png", 111, 76, 0, 0},
          Tool{"spa/spa_blue_cream.png", 173, 108, 0, 15},
          Tool{"spa/spa_blue_brush.png", 211, 104, 0, -20},
          Tool{"spa/spa_pimple_catcher.png", 259, 104, 0, 0},
          Tool{"spa/spa_black_head_remover.png", 98, 234, 0, 0},
          Tool{"spa/spa_black_head_remover_mois.png", 122, 89, 0, 0}}) {
        const Picture& p = cached(t.name);
        ASSERT_TRUE(p.ok()) << t.name;
        // The touch area gets 15% and a fixed margin on top. For the soap bottle the width limit
        // is 110 * 1.15 + 20 = 146.5, so with the offset of 10 the picture may be 136 wide; by the
        // same sum on the next line it may be 299 high.
        EXPECT_LE(10 + t.shiftX + p.w, t.hitW * 1.15 + 20) << t.name << " wider than its cell";
        EXPECT_LE(25 + t.shiftY + p.h, t.hitH * 1.15 + 30) << t.name << " taller than its cell";
    }
}

TEST(AssetManifest, MainMenuEntriesFitTheirCells) {
    for (const char* n :
         {"main menu/main_spa.png", "main menu/main_makeup.png", "main menu/main_closet.png"}) {
        const Picture& p = cached(n);
        ASSERT_TRUE(p.ok()) << n;
        // With the offsets of 180 and 25, an entry may be at most 320 wide and 425 high.
        EXPECT_LE(180 + p.w, 500) << n;
        EXPECT_LE(25 + p.h, 450) << n;
    }
    EXPECT_EQ(cached("main menu/main_bg_1.png").w, 768);
    EXPECT_EQ(cached("main menu/main_bg_1.png").h, 1024);
}

// A tool, thumbnail, button or card is drawn whole: nothing solid touches the
// edge of its picture, where it would show as a straight cut. Full-width
// pictures (backgrounds, shelves, face overlays) and the two that run off the
// screen on purpose (the menu girl's gown, the shower's hose) are exempt.
TEST(AssetManifest, PicturesAreNotCutByTheirEdges) {
    for (const std::string& n : pictureNames()) {
        const Picture& p = cached(n);
        // Unreadable pictures are passed over because the first test already reports them. The two
        // widths are those of the two screen shapes, whose full-width pictures reach the edge by
        // design.
        if (!p.ok() || p.w == 768 || p.w == 640 || n == "main menu/main_girl.png" ||
            n == "spa/spa_shower.png")
            continue;
        int cut = 0;
        // Walks the top and bottom rows, and the loop below the two sides. Corners are counted
        // twice, which does no harm because the total must be 0. Alpha up to 60 is let through, so
        // a soft shadow may touch the edge.
        for (int x = 0; x < p.w; ++x)
            cut += (p.alphaAt(x, 0) > 60) + (p.alphaAt(x, p.h - 1) > 60);
        for (int y = 0; y < p.h; ++y)
            cut += (p.alphaAt(0, y) > 60) + (p.alphaAt(p.w - 1, y) > 60);
        EXPECT_EQ(cut, 0) << n << " runs off its " << p.w << "x" << p.h << " picture";
    }
}

// The menu girl stands at (0.8 w, 0.4 h), scaled by w / 768: her dress runs on
// past the bottom edge of every screen shape, and her picture's left edge stays
// clear so no cut shows where she overlaps the screen.
TEST(AssetManifest, MainMenuGirlReachesTheBottomOfEveryScreen) {
    const Picture& girl = cached("main menu/main_girl.png");
    ASSERT_TRUE(girl.ok());
    for (auto [w, h] : {std::pair{768.0, 1024.0}, std::pair{640.0, 1136.0}, std::pair{480.0, 800.0},
                        std::pair{1080.0, 2160.0}}) {
        // the picture row that lands on the screen's bottom edge
        int bottom = int(std::lround(girl.h / 2.0 + 0.4 * h * 768.0 / w));
        // The picture's centre sits 0.4 h above the screen's bottom, which is turned into picture
        // rows by dividing by the scale w / 768. The 1080x2160 screen asks the most, 0.4 * 2160 *
        // 768 / 1080 = 614.4 rows below the middle, against 409.6 at 768x1024.
        ASSERT_LT(bottom, girl.h) << "the picture ends above the bottom of " << w << "x" << h;
        EXPECT_EQ(girl.alphaAt(girl.w / 2, bottom), 255) << w << "x" << h;
        // Only the rows from the middle of the picture down to the screen's bottom edge are
        // checked. The assertion ends the test at the first bad row, so one cut does not fill the
        // log with hundreds of messages.
        for (int y = girl.h / 2; y <= bottom; ++y)
            ASSERT_EQ(girl.alphaAt(0, y), 0)
                << "the dress is cut by the picture's left edge, row " << y;
    }
}

} // namespace
