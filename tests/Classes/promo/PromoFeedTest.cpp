/*
 * Checks the promotion feed from raw bytes to games and from downloaded bytes to a stored picture
 * file. The feed tests build small XML documents in memory, parse them and compare the games that
 * come back, including what is cut, skipped or cleaned. The picture tests need a running headless
 * engine, because they write real PNG files into its folders and load them back. Where a limit
 * applies, the log is captured as well, since a cut or refusal must also be reported there.
 */
#include "promo/PromoFeed.h"

#include "PromoTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "promo/PromoPicture.h"
#include "promo/splitstring.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace promo_test {
namespace {

using Lines = std::vector<std::string>;

// Values go into the markup unescaped, so a caller can pass an entity such as &amp; or raw control
// bytes and have the parser itself meet them.
std::string game(const std::string& name, const std::string& url = "https://a.example/",
                 const std::string& text = "Fun!", const std::string& image = "http://i/p.png") {
    return "<game><name>" + name + "</name><url>" + url + "</url><promotext>" + text +
           "</promotext><image>" + image + "</image></game>";
}

// The length is passed along with the pointer, so a zero byte inside a document reaches the parser
// instead of ending the text early.
std::vector<PromoGame> parse(const std::string& document) {
    return parsePromoFeed(document.data(), document.size());
}

Lines names(const std::vector<PromoGame>& games) {
    Lines out;
    for (const PromoGame& g : games)
        out.push_back(g.name);
    return out;
}

TEST(SplitStringTest, CutsAtEveryDollarSign) {
    // A text with n dollar signs gives n + 1 parts, and empty parts are kept: "$$a" has two signs
    // and gives "", "" and "a". The empty text still gives one empty part.
    const std::pair<const char*, Lines> cases[] = {
        {"", {""}},        {"one", {"one"}}, {"a$b$c", {"a", "b", "c"}},
        {"a$", {"a", ""}}, {"$", {"", ""}},  {"$$a", {"", "", "a"}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(splitstring().androidSpliteString(text), parts) << text;
}

TEST(PromoFeedTest, ReadsTheGamesOfTheFirstListInOrder) {
    // The name of the list element does not matter, only that it comes first under the root: the
    // game in <second> is left out. Inside the list, <note> is passed over without ending the run
    // of games.
    const auto games =
        parse("<?xml version=\"1.0\"?><xml><anything>" + game("A &amp; B") +
              "<note>skip me</note>" + "<game><name><![CDATA[Cake <Shop>]]></name></game>" +
              game("C") + "</anything><second>" + game("Never") + "</second></xml>");
    EXPECT_EQ(names(games), (Lines{"A & B", "Cake <Shop>", "C"}));
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[1].url, "") << "a missing field is empty";
    EXPECT_EQ(games[1].image, "");
    EXPECT_EQ(games[0].promotext, "Fun!");
    EXPECT_EQ(games[2].image, "http://i/p.png");
}

// A label draws a control character as a box: the titles and sentences the
// pop-up shows come without them, line breaks turned into spaces.
TEST(PromoFeedTest, TextsComeWithoutControlCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"Cake\x01Shop\x7F", "CakeShop"},
        {"Two\nlines\r\nand\ta tab", "Two lines and a tab"}, // the reader joins \r\n
        {"Caf\xC3\xA9 \xC2\x85next \xC2\xA9",
         "Caf\xC3\xA9 next \xC2\xA9"}, // é kept, NEL gone, © kept
        {"&#x7;Bell", "Bell"},
    };
    for (const auto& [feedText, shown] : cases) {
        SCOPED_TRACE(feedText);
        // The same text is used as name and as promotext, so one document shows that both fields
        // get the same cleaning.
        const auto games =
            parse("<xml><list>" + game(feedText, "https://a.example/", feedText) + "</list></xml>");
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0].name, shown);
        EXPECT_EQ(games[0].promotext, shown);
    }
}

TEST(PromoFeedTest, AnythingElseGivesNoGames) {
    // Each document must give an empty list, whether it is malformed, has another root, or is well
    // formed with no game in it. The length 13 in the last one counts the zero byte: 5 for <xml>,
    // 1 for the NUL and 7 for <games>.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<xml><games>" + game("Unclosed"),
        "<feed><games>" + game("Wrong root") + "</games></feed>",
        "<xml></xml>",
        "<xml><games></games></xml>",
        std::string("<xml>\0<games>", 13) + game("NUL") + "</games></xml>",
    };
    mk::test::LogCapture log;
    for (const std::string& doc : cases)
        EXPECT_TRUE(parse(doc).empty()) << doc;
    EXPECT_TRUE(parsePromoFeed(nullptr, 0).empty());
}

TEST(PromoFeedTest, KeepsWithinItsLimitsAndSaysSo) {
    using L = PromoFeedLimits;
    mk::test::LogCapture log;
    // "é" is two bytes; a cut never splits it.
    std::string longName;
    // Stops at exactly 150 bytes, which is 75 characters. The cut at 100 bytes falls between two
    // characters, so the plain substr below gives the right expectation.
    while (longName.size() < 150)
        longName += "\xc3\xa9";
    const std::string longText(700, 't');
    const std::string longUrl = "https://a.example/" + std::string(2100, 'u');
    // After the long-named game come four that must be skipped: a dollar sign in the name, one in
    // the sentence, an overlong url and an overlong image address. Both addresses are 18 + 2100 =
    // 2118 bytes, over the 2048 allowed.
    std::string doc = "<xml><games>" + game(longName, "https://a.example/", longText) +
                      game("Dollar $ign") + game("Text", "https://a.example/", "only $1") +
                      game("Long url", longUrl) + game("Long image", "u", "t", longUrl);
    for (int i = 0; i < 60; ++i)
        doc += game("Game " + std::to_string(i));
    doc += "</games></xml>";

    const auto games = parse(doc);
    ASSERT_EQ(games.size(), L::kMaxGames);
    EXPECT_EQ(games[0].name, longName.substr(0, L::kMaxNameBytes));
    EXPECT_EQ(games[0].promotext.size(), L::kMaxTextBytes);
    EXPECT_EQ(games[1].name, "Game 0") << "the dollar and long-address games are skipped";
    // Skipped games do not use up places: the long-named game and Game 0 to Game 48 make 1 + 49 =
    // 50.
    EXPECT_EQ(games.back().name, "Game 48");
    for (const char* line : {"name of 150 bytes cut to 100", "promotext of 700 bytes cut to 500",
                             "a field holds \"$\"", "an address is over 2048 bytes",
                             "only the first 50 games are taken"})
        EXPECT_TRUE(log.contains(line)) << line;

    // An odd cut backs off to the start of the character.
    EXPECT_EQ(cutUtf8("a\xc3\xa9", 2), "a");
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the \xac escape. The three-byte character starts at index 1, so a cut at 3 backs off
    // to 1.
    EXPECT_EQ(cutUtf8("a\xe2\x82\xac"
                      "b",
                      3),
              "a");
    EXPECT_EQ(cutUtf8("abc", 3), "abc");

    // A document over the size limit is not read at all.
    std::string big = "<xml><games>" + game("Big") + "<pad>" +
                      std::string(L::kMaxDocumentBytes, 'p') + "</pad></games></xml>";
    EXPECT_TRUE(parse(big).empty());
    EXPECT_TRUE(log.contains("over the limit of 262144"));
}

class PromoPictureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_engine.ok()); }
    std::string folder() { return mk::files::writablePath(); }
    // Encodes through a scratch file in the data folder, not the writable folder, whose contents a
    // test lists. An empty result means the encoding failed.
    std::vector<char> png(int w, int h, std::uint8_t grey) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, grey);
        const std::string path = m_engine.dataFolder() + "/scratch.png";
        if (!mk::encodePNG(path, w, h, rgba.data(), true, false)) return {};
        const std::string text = readText(path);
        std::filesystem::remove(path);
        return {text.begin(), text.end()};
    }
    mk::test::HeadlessEngine m_engine{64, 64};
};

TEST_F(PromoPictureTest, AFailedPictureNeverLeavesTheOlderOneInPlace) {
    mk::test::LogCapture log;
    const std::string path = folder() + "img12.png";
    ASSERT_TRUE(storePromoPicture(png(8, 4, 50), path));
    mk::Image first;
    ASSERT_TRUE(first.initWithFile(path));
    EXPECT_EQ(first.width(), 8);

    std::vector<char> tooLarge = png(4, 4, 1);
    // Pads a valid PNG to one byte over the limit, so its size is the reason for the refusal and
    // not its contents or dimensions.
    tooLarge.resize(PromoPictureLimits::kMaxBytes + 1, 0);
    const std::vector<char> refused[] = {
        {'G', 'I', 'F', '8', '9', 'a'}, png(1025, 2, 90), png(2, 1025, 90), tooLarge, {},
    };
    for (const std::vector<char>& bytes : refused) {
        // A good picture is put back before each refused one; otherwise the check that the file is
        // gone would pass from the second round on without showing anything.
        ASSERT_TRUE(storePromoPicture(png(8, 4, 50), path));
        EXPECT_FALSE(storePromoPicture(bytes, path));
        EXPECT_FALSE(std::filesystem::exists(path)) << bytes.size() << " bytes";
    }
    EXPECT_TRUE(log.contains("over the limit of 2097152"));

    // At the limits a picture is taken, and only the final file is left.
    ASSERT_TRUE(storePromoPicture(png(1024, 3, 70), path));
    mk::Image last;
    ASSERT_TRUE(last.initWithFile(path));
    EXPECT_EQ(last.width(), 1024);
    Lines files;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        files.push_back(entry.path().filename().string());
    // A temporary file left by any of the stores above would show up here as an extra name.
    EXPECT_EQ(files, (Lines{"img12.png"}));
}

TEST_F(PromoPictureTest, OnlyTheClientsOwnNamesArePromotionPictures) {
    const std::string f = folder();
    // The accepted numbers run from 1 to 500, both ends included.
    for (const std::string& ok : {f + "img1.png", f + "img42.png", f + "img500.png"})
        EXPECT_TRUE(isPromoPicturePath(ok)) << ok;
    for (const std::string& bad :
         {f + "img0.png", f + "img501.png", f + "img01.png", f + "img+1.png", f + "img 1.png",
          f + "img.png", f + "img1.pngx", f + "img1.png.part", f + "IMG1.png", f + "img1.PNG",
          f + "x/img1.png", f + "../files/img1.png", std::string("img1.png"),
          m_engine.dataFolder() + "/img1.png", std::string("/img1.png"), std::string()})
        EXPECT_FALSE(isPromoPicturePath(bad)) << bad;
    EXPECT_EQ(promoPictureName(7), "img7.png");
}

} // namespace
} // namespace promo_test
