// What the make-up screen hands on: the face picture the closet receives and
// the finished make-up that later cosmetics must keep.

#include "closet/dressUp.h"
#include "engine/render/Image.h"
#include "engine/services/SettingsStore.h"
#include "shell/FaceHandOff.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace makeup_test;

class MakeUpHandOffTest : public MakeUpFixture {
protected:
    std::string writable(const std::string& name) { return mk::files::writablePath() + name; }
    void pressCloset() {
        const float x = 0.1f * 768, y = 0.71f * 1024;
        down(x, y);
        m_game->step(1);
        up(x, y);
        m_game->step(1);
    }
    static mk::Color4B pixelOf(const mk::Image& image, int x, int y) {
        const std::uint8_t* p =
            image.pixels().data() +
            (static_cast<std::size_t>(image.height() - 1 - y) * image.width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static mk::Image picture(const std::string& file) {
        mk::Image image;
        EXPECT_TRUE(image.initWithFile(mk::files::fullPathForFilename(file)));
        return image;
    }
    dressUp* closet() const {
        mk::Scene* scene = m_game->runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<dressUp*>(scene->getChildren()[0]);
    }
};

TEST_F(MakeUpHandOffTest, ACosmeticStillOnTheBrushBringsNoPieceOfTheRoomToTheFacePicture) {
    open();
    makeUp* s = screen();
    s->chngeImageOfSprite(s->getHair(), "make up/make_up_images/hair/mp_o_hair_", 5);
    goToPage(3);
    // One blush stroke right across her, beside the neck and over the cheeks,
    // still on the brush when the closet button is pressed.
    struct Stroke {
        float y;
    };
    for (const Stroke stroke : {Stroke{300}, Stroke{420}})
        rub(5, {60, stroke.y}, {708, stroke.y}, 24);
    const mk::test::Capture shown = capture();
    pressCloset();

    const mk::Image face = picture(writable("closet_face_1.png"));
    const mk::Image room = picture("make up/make_up_images/make_up_bg.png");
    const mk::Image backdrop = picture("CLoset/screen_buttons/temp_cl_background.png");
    ASSERT_EQ(face.width(), 768);
    int roomShown = 0;
    for (const float y : {300.0f, 420.0f})
        for (int x = 70; x < 700; x += 3) {
            const int yi = static_cast<int>(y);
            // Where the screen showed the room along the stroke, the picture
            // shows the closet backdrop instead.
            if (difference(shown.at(x, yi), pixelOf(room, x, yi)) > 3) continue;
            ++roomShown;
            EXPECT_LE(difference(pixelOf(face, x, yi), pixelOf(backdrop, x, yi)), 3)
                << x << "," << yi;
        }
    EXPECT_GT(roomShown, 40);
}

TEST_F(MakeUpHandOffTest, AFinishedEyelinerStaysUnderLaterEyeShade) {
    open();
    // Eyeliner 3, rubbed a little and finished by paging away.
    goToPage(6);
    const mk::Vec2 brush = cellPoint(26);
    down(brush.x, brush.y);
    m_game->step(1);
    up(brush.x, brush.y);
    m_game->advance(0.6);
    chooseVariant(2);
    rub(26, {300, 480}, {340, 480}, 4);
    screen()->leftButtonCick(nullptr);
    m_game->advance(0.7);
    const mk::test::Capture lined = capture();

    // The opaque inside of the liner, where the screen shows it.
    const mk::Image liner = picture("make up/make_up_images/eyeliner/mp_o_eye_liner_3.png");
    const float left = 384 - 0.5f * liner.width(), top = 0.418f * 1024 + 0.5f * liner.height();
    std::vector<mk::Vec2> inside;
    for (int r = 1; r + 1 < liner.height(); r += 2)
        for (int c = 1; c + 1 < liner.width(); c += 2) {
            bool opaque = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    opaque =
                        opaque &&
                        liner.pixels()[(static_cast<std::size_t>(r + dr) * liner.width() + c + dc) *
                                           4 +
                                       3] == 255;
            if (opaque) inside.push_back({left + c + 0.5f, top - r - 0.5f});
        }
    ASSERT_GT(inside.size(), 50u);
    const Box lids{[&] {
        Box b;
        for (const mk::Vec2 p : inside) {
            b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
        }
        return b;
    }()};
    auto linerKept = [&](const mk::test::Capture& now) {
        std::size_t lost = 0;
        for (const mk::Vec2 p : inside)
            if (difference(now.at(p.x, p.y), lined.at(p.x, p.y)) > 3) ++lost;
        return lost;
    };

    // Eye shade rubbed over both lids, back and forth along the liner.
    goToPage(2);
    const mk::Vec2 shadeBrush = cellPoint(4);
    down(shadeBrush.x, shadeBrush.y);
    m_game->step(1);
    up(shadeBrush.x, shadeBrush.y);
    m_game->advance(0.6);
    chooseVariant(2);
    // The brush sits gw(153)/2 left of the finger and gh(10) above it.
    for (float y = lids.minY; y <= lids.maxY + 1; y += 8)
        rub(4, {lids.minX + 76.5f, y - 10}, {lids.maxX + 76.5f, y - 10}, 16);
    EXPECT_EQ(linerKept(capture()), 0u) << "while the eye shade is on the brush";
    // Finished into the face by the next colour, and on past it.
    screen()->changeMaskingIamgeForLipStick(9);
    m_game->step(1);
    EXPECT_EQ(linerKept(capture()), 0u) << "once the eye shade is finished";
    goToPage(4);
    rub(9, {lids.minX, fingerForLipstickBrush(lids.midY())},
        {lids.maxX, fingerForLipstickBrush(lids.midY())});
    EXPECT_EQ(linerKept(capture()), 0u) << "with lipstick rubbed where the liner is";
}

TEST_F(MakeUpHandOffTest, TheClosetWearsOnlyTheFaceThisTripWrote) {
    struct Case {
        const char* what;
        bool writable;
    };
    for (const Case c : {Case{"written", true}, Case{"not written", false}}) {
        SCOPED_TRACE(c.what);
        open();
        auto& store = m_game->settings();
        store.setIntegerForKey("closet_screen_number", 5);
        // A gallery picture and an older face picture, both good pictures.
        mk::RefPtr<mk::RenderTexture> other = mk::RenderTexture::create(768, 1024);
        ASSERT_TRUE(other);
        other->beginWithClear(0.9f, 0.2f, 0.2f, 1);
        other->end();
        ASSERT_TRUE(other->saveToFile("screen_shot_5.png"));
        ASSERT_TRUE(other->saveToFile("screen_shot_4.png"));
        ASSERT_TRUE(other->saveToFile("closet_face_4.png"));
        const auto galleryBytes = mk::files::readAll(writable("screen_shot_5.png"));
        // A file in the writable folder's place: the face picture's write fails.
        const std::string folder = writable("");
        const std::string blocked = folder.substr(0, folder.size() - 1);
        if (!c.writable) {
            std::filesystem::rename(blocked, blocked + ".away");
            std::ofstream(blocked) << "a file where the folder should be";
        }
        mk::test::LogCapture log;
        pressCloset();
        m_game->advance(1.2);
        ASSERT_NE(closet(), nullptr);
        EXPECT_EQ(store.getIntegerForKey("closet_screen_number"), 6);
        if (c.writable) {
            EXPECT_TRUE(log.contains("Path is closet_face_5.png"));
            EXPECT_TRUE(mk::files::readAll(writable("screen_shot_5.png")) == galleryBytes)
                << "the gallery picture is overwritten";
            EXPECT_NE(closet()->getFacePicture(), nullptr);
        } else {
            EXPECT_EQ(closet()->getFacePicture(), nullptr);
            EXPECT_TRUE(log.contains("showing the stock figure"));
            std::filesystem::remove(blocked);
            std::filesystem::rename(blocked + ".away", blocked);
        }
    }
}

} // namespace
