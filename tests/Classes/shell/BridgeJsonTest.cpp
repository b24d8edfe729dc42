/*
 * Checks the JSON text exchanged with the host in both directions: a method name and an ordered
 * string dictionary become one compact message, and a received message becomes a name and a tree
 * of engine objects. Expected texts begin with the host's opening for a method name, to which the
 * parameters and the closing brace are added. The dictionaries come from the autorelease pool, and
 * with no game loop running here the tests that create them drain it themselves.
 */
#include "shell/BridgeJson.h"
#include "tests/support/HostTexts.h"

#include "engine/base/AutoreleasePool.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// The keys are set in an order that isn't alphabetical; sorting them would move file_name to the
// front and fail the comparison.
TEST(BridgeJson, BuildsCompactTextWithParamsInTheirOrder) {
    mk::StringDict* p = mk::StringDict::create();
    p->set("width", "768");
    p->set("height", "1024");
    p->set("file_name", "screen_shot_1.png");
    EXPECT_EQ(BridgeJson::buildMessage(host_message::kSaveInPhotoGallery, p),
              mk::test::hostText(host_message::kSaveInPhotoGallery) +
                  ",\"calling_method_params\":"
                  "{\"width\":\"768\",\"height\":\"1024\",\"file_name\":\"screen_shot_1.png\"}}");
    mk::AutoreleasePool::current().drain();
}

TEST(BridgeJson, LeavesOutMissingParamsKeepsEmptyOnesAndEscapesNonAscii) {
    EXPECT_EQ(BridgeJson::buildMessage(host_message::kCalMoreGame, nullptr),
              mk::test::hostText(host_message::kCalMoreGame) + "}");
    mk::StringDict* empty = mk::StringDict::create();
    EXPECT_EQ(BridgeJson::buildMessage(host_message::kRemoveNotificationBatch, empty),
              mk::test::hostText(host_message::kRemoveNotificationBatch) +
                  ",\"calling_method_params\":{}}");
    mk::StringDict* p = mk::StringDict::create();
    p->set("screenName", "Caf\xc3\xa9 \"1\"");
    EXPECT_EQ(BridgeJson::buildMessage(host_message::kStartFlurry, p),
              mk::test::hostText(host_message::kStartFlurry) +
                  ",\"calling_method_params\":"
                  "{\"screenName\":\"Caf\\u00E9 \\\"1\\\"\"}}");
    EXPECT_EQ(BridgeJson::buildMessage("", p), "");
    mk::AutoreleasePool::current().drain();
}

TEST(BridgeJson, BadUtf8BytesGoOutAsReplacementCharactersAndNulBytesAreKept) {
    mk::test::LogCapture log;
    mk::StringDict* p = mk::StringDict::create();
    p->set("file_name", std::string("a\xff"
                                    "b\xc3",
                                    4) +
                            std::string(1, '\0') + "c");
    p->set("k\xe9y", "v");
    EXPECT_EQ(BridgeJson::buildMessage(host_message::kSaveInPhotoGallery, p),
              mk::test::hostText(host_message::kSaveInPhotoGallery) +
                  ",\"calling_method_params\":"
                  "{\"file_name\":\"a\\uFFFDb\\uFFFD\\u0000c\",\"k\\uFFFDy\":\"v\"}}");
    EXPECT_TRUE(log.contains("not UTF-8"));
    // Well-formed multi-byte text and overlong or surrogate forms.
    mk::StringDict* q = mk::StringDict::create();
    q->set("a", "\xe2\x82\xac\xf0\x9f\x98\x80\xc0\xaf\xed\xa0\x80");
    EXPECT_EQ(BridgeJson::buildMessage("m", q),
              "{\"calling_method_name\":\"m\",\"calling_method_params\":{\"a\":"
              "\"\\u20AC\\uD83D\\uDE00\\uFFFD\\uFFFD\\uFFFD\\uFFFD\\uFFFD\"}}");
    mk::AutoreleasePool::current().drain();
}

// Scalars arrive as strings whatever their JSON type: 5 reads as "5" and true as "true", inside
// lists as well. Lists and objects keep their structure.
TEST(BridgeJson, ConvertsHostValuesBack) {
    auto m = BridgeJson::parseMessage(
        mk::test::hostText(host_message::kGetInformationOfDevice) +
        ",\"calling_method_params\":"
        "{\"a\":\"x\",\"n\":5,\"f\":true,\"list\":[\"p\",2],\"o\":{\"k\":\"v\"}}}");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, host_message::kGetInformationOfDevice);
    auto* d = dynamic_cast<mk::Dictionary*>(m->params.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stringForKey("a"), "x");
    EXPECT_EQ(d->stringForKey("n"), "5");
    EXPECT_EQ(d->stringForKey("f"), "true");
    auto* list = dynamic_cast<mk::Array*>(d->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(static_cast<mk::String*>(list->objectAtIndex(1))->getString(), "2");
    auto* o = dynamic_cast<mk::Dictionary*>(d->objectForKey("o"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->stringForKey("k"), "v");
    // The message gives up its parameters before the pool is drained; d, list and o must not be
    // used from here on.
    m.reset();
    mk::AutoreleasePool::current().drain();
}

TEST(BridgeJson, ReportsParseErrorsWithTheLine) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BridgeJson::parseMessage("{\n\"calling_method_name\": \n}"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("error: on line 3: ", 0), 0u) << err;
    EXPECT_EQ(err.back(), '\n');
}

} // namespace
