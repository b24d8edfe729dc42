// The HTTP test scene against the development promotion server on loopback:
// what a player reads under the buttons after each request.
#include "engine/scene/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "httpdemo/HttpDemoLayer.h"
#include "httpdemo/HttpDemoReport.h"
#include "tests/Classes/promo/PromoTestSupport.h"
#include "tests/support/PixelAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

using promo_test::PromoSession;

// The index is the method's number throughout: the button's tag, the row of its headline and
// answer, and the loop counter in the tests. Reordering the names would break the checks that
// count 1 and 2 as the requests with a body.
const char* const kMethods[] = {"GET", "POST", "PUT", "DELETE"};

class HttpDemo : public PromoSession {
protected:
    void open() {
        m_game.launch("http");
        m_game.step(2);
        ASSERT_NE(layer(), nullptr) << "the HTTP test scene did not open";
    }

    // Searches the running scene's direct children afresh on each call, so no pointer is kept from
    // one launch to the next. Null when no scene runs or none of its children is the demo layer.
    HttpDemoLayer* layer() const {
        mk::Scene* scene = m_game.runningScene();
        if (!scene) return nullptr;
        for (mk::Node* child : scene->getChildren())
            if (auto* l = dynamic_cast<HttpDemoLayer*>(child)) return l;
        return nullptr;
    }

    // Taps the method's button where the player sees it.
    void press(int method) {
        mk::Node* button = layer()->getButtonMenu()->getChildByTag(method);
        ASSERT_NE(button, nullptr);
        const mk::Vec2 at = viewPoint(button);
        m_game.tap(at.x, at.y);
    }

    // Decided by what the headline no longer says: a failure such as "refused" counts as answered
    // just as a status does, so both request tests can wait on it.
    bool answered(int method) {
        const std::string shown = layer()->getHeadline(method)->shownText();
        return shown.find("sending") == std::string::npos &&
               shown.find("not sent") == std::string::npos;
    }

    // Pixels of ink (the rows' dark text) inside the label, as the screen shows it.
    int inkInside(const mk::test::Capture& screen, mk::LabelTTF* label) {
        const mk::Size size = label->getContentSize();
        const mk::Vec2 a = label->convertToWorldSpace(mk::Vec2(0, 0));
        const mk::Vec2 b = label->convertToWorldSpace(mk::Vec2(size.width, size.height));
        int ink = 0;
        // The box is cut to whole pixels and leaves out its far edges, so a label of zero size
        // gives no ink.
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                const mk::Color4B c = screen.at(x, y);
                // All three channels must be under their limits. Green's is the tightest: a grey
                // of 180, 170, 180 is not ink, while 180, 140, 180 is.
                if (c.r < 190 && c.g < 150 && c.b < 190) ++ink;
            }
        return ink;
    }

    // "GET · 200 · 12 ms" -> the milliseconds, after checking the form.
    long shownMilliseconds(int method, const std::string& outcome) {
        // Kept in a named string because the match results point into it. The outcome goes into
        // the pattern as it is, so it must hold no characters special to a regex.
        const std::string shown = layer()->getHeadline(method)->shownText();
        const std::regex form(std::string(kMethods[method]) + " \u00b7 " + outcome +
                              " \u00b7 ([0-9]+) ms");
        std::smatch m;
        EXPECT_TRUE(std::regex_match(shown, m, form)) << shown;
        // A match holds the whole text and one group, hence 2. A failed match holds nothing and
        // gives -1, which fails the callers' lower bounds too, even a bound of 0.
        return m.size() == 2 ? std::stol(m[1]) : -1;
    }
};

TEST_F(HttpDemo, EachMethodShowsItsStatusAndTheEchoedBody) {
    serveSample();
    open();
    // Taken once before the first press, so it serves as the blank picture for all four rows.
    const mk::test::Capture before = m_game.engine().capture();
    for (int method = 0; method < HttpDemoLayer::kMethodCount; ++method) {
        SCOPED_TRACE(kMethods[method]);
        EXPECT_EQ(inkInside(before, layer()->getAnswer(method)), 0)
            << "an answer before any request";
        // Drops earlier sounds, so the click found below can only come from this press.
        m_game.clearRecords();
        press(method);
        ASSERT_TRUE(pumpUntil([&] { return answered(method); }));
        const auto audio = m_game.audioCalls();
        EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [](const std::string& call) {
            return call.find("mainGameClicked.mp3") != std::string::npos;
        })) << "the button plays its click";

        EXPECT_GE(shownMilliseconds(method, "200"), 0);
        const std::string answer = layer()->getAnswer(method)->shownText();
        EXPECT_NE(answer.find(std::string("\"method\": \"") + kMethods[method] + "\""),
                  std::string::npos)
            << answer;
        // POST and PUT carry the game's little document, echoed back.
        const bool carries = method == 1 || method == 2;
        EXPECT_EQ(answer.find("Makeover Salon") != std::string::npos, carries) << answer;
        // The two checks mirror each other: GET and DELETE must echo an empty body, and POST and
        // PUT must not.
        EXPECT_EQ(answer.find("\"body\": \"\"") != std::string::npos, !carries) << answer;
    }
    m_game.step(2);
    const mk::test::Capture after = m_game.engine().capture();
    for (int method = 0; method < HttpDemoLayer::kMethodCount; ++method) {
        SCOPED_TRACE(kMethods[method]);
        EXPECT_GT(inkInside(after, layer()->getAnswer(method)), 200) << "the answer is drawn";
        EXPECT_GT(inkInside(after, layer()->getHeadline(method)), 200) << "the status is drawn";
    }
    const auto sent = requests();
    // One request for each press: a repeated or missing one changes the count.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "/test.php"), 4);
}

TEST_F(HttpDemo, AFailedRequestSaysWhyAndHowLongItWaited) {
    // 17 << 20 is 17,825,792 bytes. A default cap at or above that stops the test here, before any
    // case runs.
    ASSERT_LT(mk::HttpSettings::defaults().maxBodyBytes, std::size_t{17} << 20)
        << "the development server's padded answer must exceed the client's cap";
    struct Case {
        const char* what;
        promo::ServeMode mode;
        bool down;
        const char* outcome;
        long atLeastMs;
    };
    // The slow case runs with a 500 ms limit and must report at least 400, which leaves 100 ms of
    // slack. The other two may fail at once, so their bound is 0.
    const Case cases[] = {
        {"the server is down", promo::ServeMode::Normal, true, "refused", 0},
        {"a slow answer", promo::ServeMode::Slow, false, "timed out", 400},
        {"an answer over the client's cap", promo::ServeMode::HugeFeed, false, "too large", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveSample(c.mode);
        if (c.down) m_server.reset(); // nothing listens at the address any more
        // Only the slow answer is meant to run out of time: the padded one
        // takes a moment to make and must have it.
        auto settings = mk::HttpClient::instance().settings();
        settings.totalTimeoutMs = c.mode == promo::ServeMode::Slow ? 500 : 10000;
        // Set before the request goes out, and again in each case, so the slow case's short limit
        // does not carry over to the padded answer.
        mk::HttpClient::instance().setSettings(settings);
        open();
        press(1); // a POST, with its body
        ASSERT_TRUE(pumpUntil([&] { return answered(1); }, 10));
        EXPECT_GE(shownMilliseconds(1, c.outcome), c.atLeastMs);
        EXPECT_EQ(layer()->getAnswer(1)->shownText(), "(no answer)");
        // Ends this case's game, since the next pass launches another through open().
        m_game.shutdown();
    }
}

TEST_F(HttpDemo, BackEndsTheProgramAsOnTheMenu) {
    serveSample();
    open();
    m_game.back();
    m_game.step(1);
    EXPECT_TRUE(mk::Director::getInstance()->isEnded());
}

// Needs neither game nor server: it calls the two text helpers directly, with a limit of 3 lines
// and 10 bytes a line.
TEST(HttpDemoReport, AnAnswerShowsItsFirstLinesCutToTheRow) {
    struct Case {
        std::string body;
        std::string shown;
    };
    // Blank lines alone count as no answer, and control characters turn into question marks. In
    // the last case nine letters and the two-byte character make 11 bytes, so a cut at 10 would
    // split it. The whole character is dropped and nine letters remain before the dots.
    const Case cases[] = {
        {"", "(no answer)"},
        {"\n\n  \n", "(no answer)"},
        {"one\r\ntwo\r\n", "one\ntwo"},
        {"a\nb\nc\nd\ne\nf", "a\nb\nc"},
        {std::string(40, 'x') + "\nshort", std::string(10, 'x') + "...\nshort"},
        {"tab\there\x01", "tab?here?"},
        // Never half a character: "é" is two bytes and stays whole.
        {"abcdefghi\xc3\xa9z", "abcdefghi..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(httpDemoFirstLines(c.body, 3, 10), c.shown) << c.body;
    // With no failure the status alone is shown and the message is left out, even for an error
    // status. With failure Other the message itself becomes the outcome.
    EXPECT_EQ(httpDemoOutcome(404, mk::HttpFailure::None, "HTTP status 404"), "404");
    EXPECT_EQ(httpDemoOutcome(0, mk::HttpFailure::Other, "no route"), "failed: no route");
}

} // namespace
