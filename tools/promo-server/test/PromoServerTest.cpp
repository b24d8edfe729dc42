/*
 * Runs the promotion server on a free loopback port and checks it through a real HTTP client:
 * feed, pictures, logs, faulty modes and shutdown. Each fixture test has its own temporary folder
 * with a copy of the sample catalogue and freshly painted pictures, and a server already running
 * on it. Tests that need other settings change a baseConfig() and hand it to startServer(), which
 * replaces server and client together. Since the server writes its logs before it answers, a test
 * may read a log as soon as the answer is there. The last two tests check the catalogue reader
 * without a server.
 */
#include "PromoServer.h"
#include "PromoCatalogue.h"
#include "PromoPictures.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace promo {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so a log that was never written fails a comparison with
// expected lines.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PromoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "promo-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer of `pattern`; m_dir
        // takes a copy of the resulting name.
        m_dir = ::mkdtemp(pattern.data());
        fs::copy_file(std::string(MK_PROMO_SOURCE_SAMPLE) + "/catalogue.txt",
                      m_dir + "/catalogue.txt");
        std::vector<std::string> problems;
        // The folder is not called "pictures", so the root has none and the server falls back to
        // picturesDir. The pictures are painted 64 pixels wide, a width the mode test reads back.
        fs::create_directories(m_dir + "/painted");
        for (const Title& t : loadCatalogue(m_dir + "/catalogue.txt", problems))
            ASSERT_TRUE(writeSamplePicture(m_dir + "/painted/" + t.picture, t.name, 64));
        startServer(baseConfig());
    }
    ServerConfig baseConfig() {
        ServerConfig config;
        // Zero asks for any free port, so test runs side by side do not collide; the real number
        // is known only after start().
        config.port = 0;
        config.root = m_dir;
        config.picturesDir = m_dir + "/painted";
        config.reportLogPath = m_dir + "/reports.log";
        // Called on the server's threads as well as the test's. The server calls it under its own
        // lock, so the lines are added one at a time.
        config.print = [this](const std::string& line) { m_printed.push_back(line); };
        return config;
    }
    // Replaces the running server with one of this configuration.
    void startServer(const ServerConfig& config) {
        // The client goes first, which closes its connection, and the old server is fully stopped
        // before the new one starts. The new client has to come after start(), because the port
        // changes with each server.
        m_client.reset();
        m_server.reset();
        m_server = std::make_unique<PromoServer>(config);
        ASSERT_TRUE(m_server->start());
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
        m_client->set_read_timeout(5, 0);
    }
    void TearDown() override {
        m_client.reset();
        m_server.reset();
        // Removed only after the server is gone, so no late request can write into the folder.
        fs::remove_all(m_dir);
    }

    std::string m_dir;
    std::vector<std::string> m_printed;
    // Declared after m_printed, which its print callback fills, so it is also destroyed before it.
    std::unique_ptr<PromoServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

TEST_F(PromoServerTest, TheFeedListsEveryTitleWithPicturesServedHere) {
    auto res = m_client->Get("/cpp.php?user_id=0f1e2d3c-aaaa-bbbb-cccc-000000000001&device_name="
                             "iPad&os_version=6.0&ratina=YES&current_date=2014/09/26&session_"
                             "length=%28null%29&bundle_id=x&platform=Android&brand_id=QPX");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(res->body.data(), res->body.size()));
    // Takes the first element under the root whatever its name, so the test depends on the nesting
    // and not on what the list is called.
    pugi::xml_node list = doc.child("xml").first_child();
    ASSERT_TRUE(list);
    std::vector<Title> seen;
    for (pugi::xml_node g = list.child("game"); g; g = g.next_sibling("game"))
        seen.push_back(Title{g.child_value("name"), g.child_value("url"),
                             g.child_value("promotext"), g.child_value("image")});
    ASSERT_GE(seen.size(), 4u);
    // Equal counts make the comparison by index below valid: the feed must keep the catalogue's
    // order and drop nothing.
    ASSERT_EQ(seen.size(), m_server->titles().size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Title& t = m_server->titles()[i];
        EXPECT_EQ(seen[i].name, t.name);
        EXPECT_EQ(seen[i].url, t.url);
        EXPECT_EQ(seen[i].promotext, t.promotext); // quotes and "<" come back unescaped
        EXPECT_EQ(seen[i].name.find('$'), std::string::npos);
        const std::string prefix = m_server->baseUrl() + "pictures/";
        // rfind with position 0 matches only at the start, so this asks whether the address begins
        // with the prefix.
        ASSERT_EQ(seen[i].picture.rfind(prefix, 0), 0u) << seen[i].picture;
        auto pic =
            m_client->Get(("/" + seen[i].picture.substr(m_server->baseUrl().size())).c_str());
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->status, 200);
        EXPECT_EQ(pic->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
}

// A second server on a port that one already serves is refused with a line
// that names the way out, instead of both saying "serving".
TEST_F(PromoServerTest, ABusyPortIsRefusedNotShared) {
    startServer(baseConfig());
    ServerConfig second = baseConfig();
    second.port = m_server->port();
    std::vector<std::string> said;
    second.print = [&said](const std::string& line) { said.push_back(line); };
    PromoServer other(second);
    EXPECT_FALSE(other.start());
    // Exactly one line also shows that the second server never announced itself as serving. It
    // relies on the sample catalogue giving no messages of its own, which the last test checks.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot listen on 127.0.0.1:" + std::to_string(second.port)),
              std::string::npos);
    EXPECT_NE(said[0].find("--port"), std::string::npos);
    auto answer = m_client->Get("/cpp.php");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << "the first server still answers";
}

TEST_F(PromoServerTest, DownloadReportsAreRecordedOneALine) {
    auto res = m_client->Get("/download.php?user_id=abc&device_name=Headless&os_version=1.0&"
                             "downloaded=Nail%20Studio%20Deluxe&current_date=2014%2F09%2F26&"
                             "bundle_id=salon.makeover.game&platform=IOS&brand_id=QP");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "OK");
    // The value decodes to a newline, a tab and an equals sign. Both control characters must
    // become '?', giving "x?report?forged=1" inside one field, so the value can start neither a
    // new line nor a new field.
    auto evil = m_client->Get("/download.php?downloaded=x%0Areport%09forged%3D1&platform=IOS");
    ASSERT_TRUE(evil);
    const std::string expected =
        "report\tuser_id=abc\tdevice_name=Headless\tos_version=1.0\tdownloaded=Nail Studio "
        "Deluxe\tcurrent_date=2014/09/"
        "26\tbundle_id=salon.makeover.game\tplatform=IOS\tbrand_id=QP\n"
        "report\tuser_id=\tdevice_name=\tos_version=\tdownloaded=x?report?forged=1\tcurrent_date="
        "\tbundle_id=\tplatform=IOS\tbrand_id=\n";
    // Comparing the whole file checks the key order, the empty values for missing keys and that
    // there are exactly two lines. The order is certain because the second request starts after
    // the first was answered.
    EXPECT_EQ(readText(m_dir + "/reports.log"), expected);
}

TEST_F(PromoServerTest, OnlyCatalogueFilesAreServedAndRequestsAreBounded) {
    // The catalogue and the report log lie in the server's root, beside the pictures. The first
    // path fits the picture pattern but is no title's picture, and the last has no name for the
    // pattern to match.
    const char* notServed[] = {"/pictures/catalogue.txt",
                               "/pictures/..%2Fcatalogue.txt",
                               "/pictures/../catalogue.txt",
                               "/catalogue.txt",
                               "/reports.log",
                               "/pictures/"};
    for (const char* path : notServed) {
        SCOPED_TRACE(path);
        auto res = m_client->Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
    }
    // 100 KiB is over the server's 16 KiB body limit. For this and the two long requests below, an
    // error status and a dropped connection both count as refused.
    auto big = m_client->Post("/download.php", std::string(100 * 1024, 'x'), "text/plain");
    EXPECT_TRUE(!big || big->status >= 400);
    httplib::Headers huge = {{"X-Filler", std::string(20000, 'h')}};
    auto longHeader = m_client->Get("/cpp.php", huge);
    EXPECT_TRUE(!longHeader || longHeader->status >= 400);
    auto longUri = m_client->Get(("/download.php?downloaded=" + std::string(10000, 'u')).c_str());
    EXPECT_TRUE(!longUri || longUri->status >= 400);
    // The server creates this file with the first report it appends, and the folder is new for
    // each test, so its absence proves that no report got through.
    EXPECT_FALSE(fs::exists(m_dir + "/reports.log")); // none of these was recorded
}

TEST_F(PromoServerTest, TheMoreGamesPageListsTheTitles) {
    auto res = m_client->Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The page holds the names escaped, so a name with "&" is found only in its escaped form.
    for (const Title& t : m_server->titles())
        EXPECT_NE(res->body.find(xmlEscape(t.name)), std::string::npos) << t.name;
}

TEST_F(PromoServerTest, TheRequestLogKeepsEveryPathWithItsRawQuery) {
    ServerConfig config = baseConfig();
    config.requestLogPath = m_dir + "/requests.log";
    startServer(config);
    // These checks ask only that an answer arrived, not for its status, so the unknown path below
    // may answer 404 and still has to be logged.
    ASSERT_TRUE(m_client->Get("/cpp.php?session_length=%28null%29&current_date=2014/09/26"));
    ASSERT_TRUE(m_client->Get("/download.php?downloaded=Pet%20Spa%26Co&platform=IOS"));
    ASSERT_TRUE(m_client->Get("/nothing-here"));
    ASSERT_TRUE(m_client->Get("/pictures/pet-spa.png"));
    // The escapes must survive as sent, "%26" included, unlike the report log, which holds decoded
    // values.
    EXPECT_EQ(readText(m_dir + "/requests.log"),
              "/cpp.php?session_length=%28null%29&current_date=2014/09/26\n"
              "/download.php?downloaded=Pet%20Spa%26Co&platform=IOS\n"
              "/nothing-here\n"
              "/pictures/pet-spa.png\n");
}

// `parsed` is kept apart from the list so that a valid feed without games differs from an answer
// that is not XML; both have zero games.
struct FeedGames {
    bool parsed = false;
    std::vector<Title> games;
};

FeedGames readFeed(const std::string& body) {
    FeedGames out;
    pugi::xml_document doc;
    out.parsed = bool(doc.load_buffer(body.data(), body.size()));
    // pugixml returns null nodes for missing children and lets them be asked further, so a body
    // without this structure simply gives no games.
    for (pugi::xml_node g = doc.child("xml").first_child().child("game"); g;
         g = g.next_sibling("game"))
        out.games.push_back(Title{g.child_value("name"), g.child_value("url"),
                                  g.child_value("promotext"), g.child_value("image")});
    return out;
}

bool anyFieldHoldsDollar(const std::vector<Title>& games) {
    for (const Title& t : games)
        for (const std::string* f : {&t.name, &t.url, &t.promotext, &t.picture})
            if (f->find('$') != std::string::npos) return true;
    return false;
}

TEST_F(PromoServerTest, ModesChangeTheFeedAndThePictures) {
    // Taken from the server of SetUp, before the loop replaces it, as the count that the unchanged
    // modes must reproduce.
    const std::size_t titles = m_server->titles().size();
    for (const char* name :
         {"normal", "empty-feed", "not-xml", "dollar", "huge-feed", "not-png", "wide-picture"}) {
        SCOPED_TRACE(name);
        ServerConfig config = baseConfig();
        // Writes the mode straight into the configuration, so each name is also checked against
        // the server's table.
        ASSERT_TRUE(parseServeMode(name, config.mode));
        startServer(config);
        auto feed = m_client->Get("/cpp.php");
        auto picture = m_client->Get("/pictures/pet-spa.png");
        ASSERT_TRUE(feed && picture);
        EXPECT_EQ(feed->status, 200);
        EXPECT_EQ(picture->status, 200);
        const FeedGames games = readFeed(feed->body);
        const std::string mode = name;

        EXPECT_EQ(games.parsed, mode != "not-xml");
        const std::size_t expectedGames = mode == "empty-feed" || mode == "not-xml" ? 0 : titles;
        if (mode == "huge-feed") {
            EXPECT_GT(feed->body.size(), 1u << 20);
            // The huge feed repeats the catalogue until it passes 1 MiB, so the number of games
            // depends on the length of the titles and only a lower bound is asked.
            EXPECT_GT(games.games.size(), 50u);
        } else {
            EXPECT_EQ(games.games.size(), expectedGames);
        }
        // Also fails if the sample catalogue itself brings a "$" into one of the other modes.
        EXPECT_EQ(anyFieldHoldsDollar(games.games), mode == "dollar");

        const bool png = picture->body.rfind(std::string("\x89PNG\r\n\x1a\n", 8), 0) == 0;
        EXPECT_EQ(png, mode != "not-png");
        if (png) {
            // In a PNG the 8-byte signature is followed by the header chunk's length and type, 4
            // bytes each, then by width and height: 24 bytes in all.
            ASSERT_GE(picture->body.size(), 24u);
            const auto* b = reinterpret_cast<const unsigned char*>(picture->body.data());
            // The width is stored high byte first at offset 16: the bytes 00 00 10 00 give 0x10 <<
            // 8 = 4096, and 00 00 00 40 give 64.
            const unsigned width = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
            EXPECT_EQ(width, mode == "wide-picture" ? 4096u : 64u);
        }
    }
    ServeMode unused;
    EXPECT_FALSE(parseServeMode("fast", unused));
}

TEST_F(PromoServerTest, TheTestPathEchoesEveryMethodAndItsBody) {
    const std::string path = std::string("/") + kTestPath;
    // Echoed as a JSON string, each quote gains a backslash and each backslash is doubled, so the
    // \" around "there" comes back as \\\".
    const std::string body = R"({"say":"hi \"there\""})";
    // `sent` points into `body` or at a literal, both of which outlive the array. An empty text
    // marks the methods sent without a body.
    struct Case {
        const char* method;
        httplib::Result res;
        const char* sent;
    };
    // The four requests are made here, one after another, while the array is filled; the loop
    // below only inspects the results.
    Case cases[] = {
        {"GET", m_client->Get(path), ""},
        {"POST", m_client->Post(path, body, "application/json"), body.c_str()},
        {"PUT", m_client->Put(path, body, "application/json"), body.c_str()},
        {"DELETE", m_client->Delete(path), ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(c.res);
        EXPECT_EQ(c.res->status, 200);
        EXPECT_EQ(c.res->get_header_value("Content-Type"), "application/json");
        // Matches the exact spacing that the server writes, so a change in the layout of its JSON
        // has to be repeated here.
        EXPECT_NE(c.res->body.find(std::string("\"method\": \"") + c.method + "\""),
                  std::string::npos)
            << c.res->body;
        // The body comes back as one JSON string, its quotes escaped.
        const std::string echoed =
            *c.sent ? R"("body": "{\"say\":\"hi \\\"there\\\"\"}")" : R"("body": "")";
        EXPECT_NE(c.res->body.find(echoed), std::string::npos) << c.res->body;
    }
    // A browser asks before a PUT or a JSON body; the answer lets it send.
    auto asked = m_client->Options(path);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Methods"), "GET, POST, PUT, DELETE");
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Headers"), "Content-Type");

    // The faults reach the test path too.
    for (const char* name : {"not-xml", "huge-feed"}) {
        SCOPED_TRACE(name);
        ServerConfig config = baseConfig();
        ASSERT_TRUE(parseServeMode(name, config.mode));
        startServer(config);
        auto res = m_client->Post(path, body, "application/json");
        ASSERT_TRUE(res);
        if (std::string(name) == "not-xml") {
            EXPECT_EQ(res->body.rfind("<html>", 0), 0u) << res->body.substr(0, 80);
        } else {
            // The padding alone is 17 MiB, so the bound holds whatever the rest of the answer
            // measures.
            EXPECT_GT(res->body.size(), 16u << 20);
            // The padding comes after the ordinary fields, so the answer still begins like a
            // normal one.
            EXPECT_EQ(res->body.rfind("{\n  \"method\": \"POST\"", 0), 0u);
        }
    }
}

TEST_F(PromoServerTest, TheSlowModeHoldsEveryAnswerYetStopsAtOnce) {
    ServerConfig config = baseConfig();
    config.mode = ServeMode::Slow;
    // Well below the client's read timeout of 5 seconds, so this answer is late but still arrives.
    config.slowDelay = std::chrono::milliseconds(300);
    startServer(config);
    auto started = std::chrono::steady_clock::now();
    auto res = m_client->Get("/cpp.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));

    // With the full delay a short-tempered client gives up, and stopping the
    // server does not wait for the held answer.
    config.slowDelay = std::chrono::seconds(40);
    startServer(config);
    // Zero seconds and 200,000 microseconds, so the client gives up after 0.2 s of a 40 s hold. It
    // has to follow startServer(), which makes a new client with the 5-second timeout.
    m_client->set_read_timeout(0, 200 * 1000);
    EXPECT_FALSE(m_client->Get("/cpp.php"));
    started = std::chrono::steady_clock::now();
    m_server->stop();
    // Far below the 40 seconds of the held answer, so the test fails if stop() waits for the delay
    // to run out. The later stop in TearDown finds nothing left to do.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(PromoCatalogue, LinesThatWouldBreakTheFeedAreSkipped) {
    std::vector<std::string> problems;
    // Of the six lines one is a comment and one is good. The others have a "$" in the name, a
    // folder in the picture name, no picture field and an empty name.
    auto titles = parseCatalogue("# comment\n"
                                 "Good\thttps://a.example/\tFun!\tgood.png\n"
                                 "Dollar$Name\thttps://b.example/\tx\tb.png\n"
                                 "Pathy\thttps://c.example/\tx\t../c.png\n"
                                 "Short\thttps://d.example/\tx\n"
                                 "\thttps://e.example/\tx\te.png\n",
                                 problems);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].name, "Good");
    // One message for each of the four bad lines; the comment line is passed over silently.
    EXPECT_EQ(problems.size(), 4u);
}

TEST(PromoCatalogue, TheSampleHasAtLeastFourTitles) {
    std::vector<std::string> problems;
    auto titles = loadCatalogue(std::string(MK_PROMO_SOURCE_SAMPLE) + "/catalogue.txt", problems);
    // The sample must load without a single message, so a bad line in it fails here instead of
    // just shortening the feed.
    EXPECT_TRUE(problems.empty());
    EXPECT_GE(titles.size(), 4u);
}

} // namespace
} // namespace promo
