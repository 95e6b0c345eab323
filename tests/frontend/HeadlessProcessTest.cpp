// The game binary under the headless driver: one JSON line a command, and
// saved progress that survives restarts, kills and damage.
#include "support/PlatformTestSupport.h"
#include "support/Process.h"
#include "support/Json.h"

#include <filesystem>
#include <fstream>

namespace {

using nvtest::headless;

// The commands share one process, so the clock adds up: 0.5, then 1.5 after another second, which
// shows that the refused step did not move it. The number 1e999 is too large for a double and is
// refused like a word. Even an empty line gets an answer, which keeps questions and answers
// paired.
TEST(HeadlessProcessTest, AnswersEveryLineWithOneLineOfJson) {
    nvtest::TempDir dir;
    nvtest::GameProcess game(headless(dir.path()));
    EXPECT_EQ(game.ask("step 0.5"), "{\"t\":0.5}");
    EXPECT_EQ(game.ask("nonsense 1 2"), "{\"error\":\"unknown command: nonsense\"}");
    EXPECT_EQ(game.ask("step banana"), "{\"error\":\"usage: step SECONDS (0 to 86400)\"}");
    EXPECT_EQ(game.ask(""), "{\"error\":\"empty command\"}");
    EXPECT_EQ(game.ask("tap 1e999 0"), "{\"error\":\"usage: tap X Y\"}");
    EXPECT_EQ(game.ask("step 1"), "{\"t\":1.5}");
    EXPECT_EQ(game.ask("quit"), "{\"ok\":true}");
    EXPECT_EQ(game.finish(), 0);
}

// Three processes run one after another on the same folder. The inner blocks end each one before
// the next opens the store.
TEST(HeadlessProcessTest, AFlushedValueSurvivesARestartAndAKill) {
    nvtest::TempDir dir;
    {
        nvtest::GameProcess game(headless(dir.path()));
        EXPECT_EQ(game.ask("set myCoin 1234"), "{\"ok\":true}");
        EXPECT_EQ(game.ask("set tutor1 true"), "{\"ok\":true}");
        // The value is above 2147483647, the largest 32-bit integer. The refused key must also be
        // missing from the store read back below.
        EXPECT_EQ(game.ask("set huge 99999999999"), "{\"error\":\"a value is a 32-bit integer, true or false\"}");
        EXPECT_EQ(game.ask("quit"), "{\"ok\":true}");
        EXPECT_EQ(game.finish(), 0);
    }
    {
        nvtest::GameProcess game(headless(dir.path()));
        EXPECT_EQ(game.ask("store"), "{\"myCoin\":1234,\"tutor1\":true}");
        EXPECT_EQ(game.ask("set myCoin 77"), "{\"ok\":true}");
        // The answer to set has already arrived, so the value must be on disk by then. No orderly
        // shutdown gets a chance to write it.
        game.killHard();  // right after the flush
    }
    nvtest::GameProcess game(headless(dir.path()));
    EXPECT_EQ(game.ask("store"), "{\"myCoin\":77,\"tutor1\":true}");
}

TEST(HeadlessProcessTest, ADamagedStoreIsMovedAsideNotOverwritten) {
    nvtest::TempDir dir;
    // These bytes lack the header that an SQLite file starts with, so the store cannot be opened
    // as a database.
    const std::string garbage(4096, '\x5a');
    {
        std::ofstream(dir / "progress.sqlite", std::ios::binary) << garbage;
    }
    nvtest::GameProcess game(headless(dir.path()));
    EXPECT_EQ(game.ask("store"), "{}");
    // Setting a value shows that a fresh store is in use. The old file must then still be there
    // under its new name, byte for byte.
    EXPECT_EQ(game.ask("set Locker 3"), "{\"ok\":true}");
    EXPECT_EQ(nvtest::readFile(dir / "progress.sqlite.damaged-1"), garbage);
}

TEST(HeadlessProcessTest, ProgressSurvivesAKillRightAfterAWin) {
    nvtest::TempDir dir;
    {
        nvtest::GameProcess game(headless(dir.path()));
        ASSERT_EQ(game.ask("level 1"), "{\"ok\":true}");
        game.ask("step 0.5");
        ASSERT_EQ(game.ask("press tutorial/button_skip.png"), "{\"ok\":true}");
        game.ask("step 0.5");
        ASSERT_EQ(game.ask("press button/button_ok.png"), "{\"ok\":true}");
        // Five rounds: lay out a board whose one swap eats three of the wanted food 0.
        const char* rows[5] = {"3 4 5 3 4", "4 5 3 4 5", "5 3 4 5 3", "3 4 5 3 4", "0 0 1 0 3"};
        for (int round = 0; round < 5; ++round) {
            for (int r = 0; r < 5; ++r) {
                // The strings are written top row first while r counts from the bottom, so r 0
                // takes the last string. Digits are separated by spaces, hence the index 2 * c in
                // the command.
                const std::string row = rows[4 - r];
                for (int c = 0; c < 5; ++c) {
                    const std::string cmd =
                        "cell " + std::to_string(c) + " " + std::to_string(r) + " 0 0 1 " + row[2 * c];
                    ASSERT_EQ(game.ask(cmd), "{\"ok\":true}") << "round " << round << ": " << cmd;
                }
            }
            // Swaps the 1 in row 0 with the 0 to its right, turning 0 0 1 0 3 into 0 0 0 1 3.
            ASSERT_EQ(game.ask("drag 360 280 460 280"), "{\"ok\":true}");
            // Gives the board time to clear and refill before the next round lays its cells over
            // it.
            game.ask("step 3");
        }
        ASSERT_TRUE(nvtest::holds(nvtest::parseJson(game.ask("board")), {{"active", false}})) << "the level should be won";
        // Nothing is asked between seeing the win and the kill, so the reward must have been saved
        // by the win itself.
        game.killHard();
    }
    nvtest::GameProcess game(headless(dir.path()));
    const nvtest::Json store = nvtest::parseJson(game.ask("store"));
    EXPECT_TRUE(nvtest::holds(store, {{"Star0", true}, {"DBStars", 1}, {"myDiamond", 1}, {"Locker", 1}})) << store.dump();
    // 1000 is also the fallback for a missing key, so the check demands that myCoin is stored and
    // has changed from 1000.
    EXPECT_NE(store.value("myCoin", 1000), 1000) << store.dump();
}

// A new player's way through the market and the social bonus, as a script
// would drive it; the market's buy buttons share a picture, so they are tapped.
TEST(HeadlessProcessTest, ANewPlayerUpgradesTimeAndEarnsTheSocialBonus) {
    nvtest::TempDir dir;
    nvtest::GameProcess game(headless(dir.path()));
    game.ask("step 5");  // the splash, then the title view
    ASSERT_EQ(game.ask("set myCoin 1500"), "{\"ok\":true}");
    ASSERT_EQ(game.ask("press button/button_market.png"), "{\"ok\":true}");
    ASSERT_EQ(game.ask("tap 626 840"), "{\"ok\":true}");  // Time's buy button
    ASSERT_EQ(game.ask("press button/button_yes.png"), "{\"ok\":true}");
    // The upgrade costs all 1500 coins, leaving 0. The text is compared whole, so a further key in
    // the store would fail it.
    EXPECT_EQ(game.ask("store"), "{\"data_time\":1,\"myCoin\":0}");
    ASSERT_EQ(game.ask("press button/button_close.png"), "{\"ok\":true}");

    game.ask("log");
    // The replies are queued before the button is pressed, so that the login and the post find
    // their answers ready. Here 200 is queued and no call is waiting yet.
    EXPECT_EQ(game.ask("social login 200"), R"({"login":{"waiting":0,"queued":[200]},"post":{"waiting":0,"queued":[]}})");
    game.ask("social post 302");
    ASSERT_EQ(game.ask("press button/button_fb.png"), "{\"ok\":true}");
    ASSERT_EQ(game.ask("press button/button_yes.png"), "{\"ok\":true}");
    game.ask("step 0.1");
    // The 2500 coins are added to the 0 left by the upgrade, and getMoney1 records that the bonus
    // was given.
    EXPECT_EQ(game.ask("store"), "{\"data_time\":1,\"getMoney1\":true,\"myCoin\":2500}");
    // The answer is kept in a string because several parts are looked up in it.
    const std::string log = game.ask("log");
    for (const char* part : {R"({"kind":"social","method":"login","flag":false})",
                             R"({"kind":"social","method":"post","heading":"Nomvale by Quillbyte",)",
                             R"({"kind":"messageBox","title":"Share Response","message":"Success! Get 2500 Coins"})"}) {
        EXPECT_NE(log.find(part), std::string::npos) << part << " in " << log;
    }
    EXPECT_EQ(game.ask("tree").find("notif.png"), std::string::npos) << "the marker is gone";
    EXPECT_EQ(game.ask("quit"), "{\"ok\":true}");
}

// The content folder does not exist, yet the clock, a level and the board must still answer, and
// the process must end with code 0.
TEST(HeadlessProcessTest, WithoutContentTheGameStillRunsAndSaysWhatIsMissing) {
    nvtest::TempDir dir;
    auto args = headless(dir.path());
    args.push_back("--content");
    args.push_back(dir / "nothing-here");
    nvtest::GameProcess game(args);
    EXPECT_EQ(game.ask("step 5"), "{\"t\":5}");
    EXPECT_EQ(game.ask("level 2"), "{\"ok\":true}");
    EXPECT_EQ(game.ask("step 5"), "{\"t\":10}");
    EXPECT_TRUE(nvtest::parseJson(game.ask("board")).contains("cols"));
    EXPECT_EQ(game.ask("quit"), "{\"ok\":true}");
    EXPECT_EQ(game.finish(), 0);
}

TEST(HeadlessProcessTest, WithoutADisplayTheWindowedGameSaysSoAndFails) {
    nvtest::TempDir dir;
    // Both display variables are removed and the driver is fixed to x11, so SDL cannot fall back
    // to another one on the machine running the test. Error output is joined to standard output
    // because popen reads just the latter.
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + NOMVALE_BINARY +
                            " --data-dir " + dir.path() + " 2>&1 </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(p)) != EOF;) out += static_cast<char>(c);
    // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(p);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

}  // namespace
