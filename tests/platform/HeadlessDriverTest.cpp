// The driver's answers: valid JSON whatever bytes come in, points far off the
// screen refused, pieces the game never makes refused, and a `set` whose
// flush failed answered as the error it is.
#include "platform/Json.h"
#include "support/PlayFixture.h"
#include "support/FaultyFiles.h"
#include "support/PlatformTestSupport.h"
#include "support/Json.h"
#include "tools/soak/JsonCheck.h"

namespace {

using engine::jsonEscape;

TEST(JsonStrings, EveryByteStringBecomesAValidJsonString) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "tap", "\"tap\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"named controls", "\n\r\t", "\"\\n\\r\\t\""},
        {"other controls", std::string("\x00\x01\x1b\x1f\x7f", 5), "\"\\u0000\\u0001\\u001b\\u001f\\u007f\""},
        {"bell and escape sequence", "\a\x1b[31m", "\"\\u0007\\u001b[31m\""},
        {"valid UTF-8 stays", "d\xc3\xa9j\xc3\xa0 \xe2\x82\xac \xf0\x9f\x8d\x8e", "\"d\xc3\xa9j\xc3\xa0 \xe2\x82\xac \xf0\x9f\x8d\x8e\""},
        {"lone continuation byte", "a\x80z", "\"a\\ufffdz\""},
        {"cut sequence at the end", "a\xe2\x82", "\"a\\ufffd\\ufffd\""},
        {"overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"bytes that are never UTF-8", "\xfe\xff", "\"\\ufffd\\ufffd\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = jsonEscape(c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(soak::JsonCheck::valid(out)) << out;
    }
}

TEST(JsonStrings, TheCheckRefusesWhatIsNotJson) {
    // The other tests rely on this checker, and one that accepted everything would let them pass
    // for nothing. The list has raw control and non-UTF-8 bytes inside strings, a leading zero, a
    // trailing comma and two values in a row.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "\"a\x01\"", "\"\xff\"", "tru", "01", "1.", "{} {}",
                            "\"\\x\"", "{\"a\" 1}", "nan"}) {
        EXPECT_FALSE(soak::JsonCheck::valid(bad)) << bad;
    }
    for (const char* good : {"{}", "[]", "0", "-1.5e+3", "\"\\u00e9\"", "{\"a\":[true,false,null]}", " 1 "}) {
        EXPECT_TRUE(soak::JsonCheck::valid(good)) << good;
    }
}

class DriverAnswers : public nvtest::PlayFixture {};

TEST_F(DriverAnswers, EchoedWordsAreEscapedAndCut) {
    // The command is 5003 bytes long and the answer must stay under 200, so the echoed word has to
    // be cut.
    const std::string answer = run("\xff\xfe\x01" + std::string(5000, 'x'));
    EXPECT_TRUE(soak::JsonCheck::valid(answer)) << answer;
    EXPECT_LT(answer.size(), 200u);
    // Parsing turns the escapes back into characters, hence the decoded form here. rfind with
    // position 0 looks only at the start, so a result of 0 means that the error begins with this
    // text.
    EXPECT_EQ(nvtest::parseJson(answer).value("error", "").rfind("unknown command: \ufffd\ufffd\u0001xxx", 0), 0u) << answer;
    EXPECT_TRUE(soak::JsonCheck::valid(run("press \xc3\x28")));
    run("set \xed\xa0\x80key 1");
    const std::string store = run("store");
    // Compared as raw text, so the three bad bytes of the key must show as three written escapes.
    EXPECT_EQ(store, "{\"\\ufffd\\ufffd\\ufffdkey\":1}");
}

TEST_F(DriverAnswers, PointsFarOffTheScreenAreRefused) {
    const std::string farOff = "{\"error\":\"a point is at most 100000 points from the origin on each axis\"}";
    struct Case {
        const char* command;
        bool refused;
    };
    // The limit itself is allowed: 100000 passes and 100000.5 does not, on either axis and for
    // either end of a drag. The cases run in order on one game, so the last "down" is followed by
    // its "up".
    const Case cases[] = {
        {"tap 100000 -100000", false},     {"tap 100000.5 0", true},
        {"tap 0 -100001", true},           {"down 1e6 0", true},
        {"move 0 -1e9", true},             {"up 200000 200000", true},
        {"drag 100 100 2147483647 100", true}, {"drag -100001 0 0 0", true},
        {"drag 100 100 300 100", false},   {"down 10 10", false},
        {"up 10 10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Read afresh for each case, since the accepted commands may run frames of their own.
        const long before = director().frames();
        const std::string answer = run(c.command);
        if (c.refused) {
            EXPECT_EQ(answer, farOff);
            EXPECT_EQ(director().frames(), before) << "a refused command runs no frame";
        } else {
            EXPECT_EQ(answer, "{\"ok\":true}");
        }
    }
}

TEST_F(DriverAnswers, CellRefusesPiecesTheGameNeverMakes) {
    open(1);
    // After the first two numbers come the kind, the code, the strength or variant, and the food:
    // "0 0 0 3 3 1" is kind 0 with code 3, strength 3 and food 1. Each code from 0 to 14 appears
    // once, and some with their highest strength or variant.
    const char* made[] = {
        "cell 0 0 0 0 1 0",  "cell 0 0 0 1 1 2",  "cell 0 0 0 2 1 3",  "cell 0 0 0 3 3 1", "cell 0 0 1 4 1 2",
        "cell 0 0 0 5 1 4",  "cell 0 0 2 6 2 0",  "cell 0 0 3 7 1 0",  "cell 0 0 4 8 1 1", "cell 0 0 5 9 1 1",
        "cell 0 0 6 10 1 1", "cell 0 0 7 11 1 1", "cell 0 0 8 12 1 1", "cell 0 0 0 13 1 9", "cell 0 0 10 14 1 6",
    };
    for (const char* c : made) EXPECT_EQ(run(c), "{\"ok\":true}") << c;
    // Most lines are one step away from an accepted piece: strength 4 where 3 passes, variant 3
    // where 2 passes, and codes -1 and 15 on either side of the range.
    const char* never[] = {
        "cell 0 0 4 0 1 0",   // a fire food's kind without its code
        "cell 0 0 0 8 1 0",   // a fire food's code on a plain piece
        "cell 0 0 9 0 1 0",   // no kind 9
        "cell 0 0 0 3 4 0",   // a frozen food of strength 4
        "cell 0 0 0 3 0 0",   // or 0
        "cell 0 0 2 6 3 0",   // a time food of variant 3
        "cell 0 0 0 1 2 0",   // a strength where the code has none
        "cell 0 0 0 15 1 0",  // no code 15
        "cell 0 0 0 -1 1 0",  //
        "cell 0 0 0 13 1 2",  // a stone holds no food
        "cell 0 0 0 0 1 9",   // and only a stone is 9
        "cell 0 0 0 0 1 7",   // no food slot 7
    };
    // An accepted command has no "error" field, so value gives an empty string and the check fails
    // as it should.
    for (const char* c : never) EXPECT_EQ(nvtest::parseJson(run(c)).value("error", "").rfind("no such piece", 0), 0u) << c;
}

class DriverSet : public testing::Test {
protected:
    static engine::RuntimeOptions options(const std::string& dir) {
        engine::RuntimeOptions o;
        o.contentDir = NOMVALE_CONTENT_DIR;
        o.clock = 1000000;
        o.storePath = dir + "/progress.sqlite";
        // Sends the store's file access through the test's own SQLite file layer, so that a fault
        // set in the test reaches the flush.
        o.storeOptions.vfs = nvtest::faultyVfs();
        return o;
    }
    // Declared first and therefore destroyed last. The runtime is a local of the test body, so it
    // is gone before any of these members.
    nvtest::FaultScope scope;
    nvtest::TempDir dir;
    nvtest::LogCapture quiet{engine::LogLevel::Off};
};

TEST_F(DriverSet, ASetWhoseFlushFailedAnswersTheTroubleAndTheLogTellsIt) {
    engine::HeadlessRuntime rt(options(dir.path()));
    auto& d = rt.driver();
    EXPECT_EQ(d.execute("set myCoin 1200"), "{\"ok\":true}");
    // Reading the log also empties it, so what the next "log" shows happened after this point.
    d.execute("log");
    nvtest::fileFaults().diskFull = true;
    const std::string full = "progress cannot be saved: the disk is full (in " + dir.path() + ")";
    EXPECT_EQ(d.execute("set myCoin 1250"), "{\"error\":\"" + full + "\"}");
    // The second failed flush answers with the error again, but the log below holds one message
    // box: the player is told once, not at each failure.
    EXPECT_EQ(d.execute("set Locker 2"), "{\"error\":\"" + full + "\"}");
    EXPECT_EQ(d.execute("log"),
              "{\"events\":[{\"kind\":\"messageBox\",\"title\":\"Saved progress\",\"message\":\"" + full + "\"}]}");
    EXPECT_EQ(d.execute("store"), "{\"Locker\":2,\"myCoin\":1250}") << "the game goes on with what it holds";
    // Clears the faults. The next set flushes successfully, which both answers ok and logs that
    // saving works again.
    nvtest::fileFaults() = {};
    EXPECT_EQ(d.execute("set tutor1 true"), "{\"ok\":true}");
    EXPECT_EQ(d.execute("log"), "{\"events\":[{\"kind\":\"messageBox\",\"title\":\"Saved progress\",\"message\":"
                                "\"progress is saved again (in " + dir.path() + ")\"}]}");
}

}  // namespace
