// The lab's command line: every option's good and bad values, level lists,
// shards, sweeps and item plans.
#include "tools/lab/Options.h"
#include "tools/lab/RunPool.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace lab;

// Lets a test pass its arguments as a braced list. They start with the first option; no program
// name goes before them.
bool parse(std::vector<std::string> args, Options& o, std::string& message) { return parseOptions(args, o, message); }

TEST(LabOptions, DefaultsPlayEveryLevelAHundredTimesAsAPerson) {
    Options o;
    std::string message;
    ASSERT_TRUE(parse({}, o, message)) << message;
    EXPECT_EQ(o.levels.size(), 184u);
    EXPECT_EQ(o.levels.front(), 1);
    EXPECT_EQ(o.levels.back(), 184);
    EXPECT_EQ(o.runs, 100);
    EXPECT_EQ(o.player, PlayerKind::Human);
    EXPECT_DOUBLE_EQ(o.settings.reactionMean, 1.0);
    EXPECT_FALSE(o.items.any());
    EXPECT_GE(o.jobs, 1);
    // Shard 1 of 1 is the whole set of runs, so an unsharded lab needs no case of its own.
    EXPECT_EQ(o.shardIndex, 1);
    EXPECT_EQ(o.shardCount, 1);
}

// Gives the options together in one command line, with values unlike the known defaults, such as 7
// runs for 100 and a delay of 1.5 for 1.0, so a dropped value shows.
TEST(LabOptions, EveryOptionTakesItsValue) {
    Options o;
    std::string message;
    ASSERT_TRUE(parse({"--levels", "9-16,57", "--runs", "7", "--player", "montecarlo", "--items", "time=2,fire=1",
                       "--seed", "42", "--jobs", "3", "--shard", "2/5", "--csv", "a.csv", "--table-csv", "t.csv", "--plot", "p.png",
                       "--compare", "b.csv", "--stalls", "st", "--delay", "1.5", "--spread", "0.2", "--width", "5",
                       "--rollouts", "6", "--depth", "2", "--quiet", "--dump-all"},
                      o, message))
        << message;
    // Both ends of a range count: 9-16 gives eight levels, and 57 makes nine.
    EXPECT_EQ(o.levels, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 57}));
    EXPECT_EQ(o.runs, 7);
    EXPECT_EQ(o.player, PlayerKind::MonteCarlo);
    // The plan was given with a comma but is written with a plus; parseItems reads the plus form
    // as well, as a later test checks.
    EXPECT_EQ(o.items.text(), "time=2+fire=1");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.shardIndex, 2);
    EXPECT_EQ(o.shardCount, 5);
    EXPECT_EQ(o.csv, "a.csv");
    EXPECT_EQ(o.tableCsv, "t.csv");
    EXPECT_EQ(o.plot, "p.png");
    EXPECT_EQ(o.compare, (std::vector<std::string>{"b.csv"}));
    EXPECT_EQ(o.stallDir, "st");
    EXPECT_DOUBLE_EQ(o.settings.reactionMean, 1.5);
    EXPECT_DOUBLE_EQ(o.settings.reactionSpread, 0.2);
    EXPECT_EQ(o.settings.width, 5);
    EXPECT_EQ(o.settings.rollouts, 6);
    EXPECT_EQ(o.settings.depth, 2);
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.dumpAll);
}

TEST(LabOptions, OtherFormsOfTheSameOptions) {
    struct Case {
        std::vector<std::string> args;
        // Looks only at what its case is about, and runs after the parse has succeeded.
        std::function<bool(const Options&)> holds;
    };
    // Giving --runs twice keeps the last value, while --compare and --from-csv collect theirs in
    // order. --help gets through even beside --runs 0, which is refused on its own.
    const Case cases[] = {
        {{"--levels=9-12"}, [](const Options& o) { return o.levels == std::vector<int>{9, 10, 11, 12}; }},
        {{"--runs", "3", "--runs", "5"}, [](const Options& o) { return o.runs == 5; }},
        {{"--compare", "a.csv", "--compare", "b.csv"},
         [](const Options& o) { return o.compare == std::vector<std::string>{"a.csv", "b.csv"}; }},
        {{"--from-csv", "1.csv", "--from-csv=2.csv", "--from-csv", "3.csv"},
         [](const Options& o) { return o.fromCsv == std::vector<std::string>{"1.csv", "2.csv", "3.csv"}; }},
        // A shell's glob of shard files after one --from-csv.
        {{"--from-csv", "s1.csv", "s2.csv", "--quiet"},
         [](const Options& o) { return o.fromCsv == std::vector<std::string>{"s1.csv", "s2.csv"} && o.quiet; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--version"}, [](const Options& o) { return o.version && !o.help; }},
        {{"--runs", "0", "--help"}, [](const Options& o) { return o.help; }},
        {{"--check-rules", "--quiet"}, [](const Options& o) { return o.checkRules && o.quiet; }},
        {{"--replay", "lab-stalls/x.txt"}, [](const Options& o) { return o.replay == "lab-stalls/x.txt"; }},
        {{"--sweep", "limit=10..30:2"}, [](const Options& o) { return o.sweep.field == Variant::Limit && o.sweep.step == 2; }},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0; }},
    };
    for (const Case& c : cases) {
        // Names the case by its first argument, so a case needs at least one.
        SCOPED_TRACE(c.args.front());
        Options o;
        std::string message;
        ASSERT_TRUE(parse(c.args, o, message)) << message;
        EXPECT_TRUE(c.holds(o));
    }
}

TEST(LabOptions, BadValuesAreRefusedWithAReason) {
    // Among these are ranges that run backwards (9-4, limit=9..3), shards outside 1 to their count
    // (3/2, 0/2), options without their value, and a sweep together with --from-csv. The second
    // file after --csv is refused because, unlike --from-csv, it takes just one.
    const std::vector<std::vector<std::string>> bad = {
        {"--levels", "0-3"},     {"--levels", "185"},     {"--levels", "9-4"},      {"--levels", "a"},
        {"--levels", "1,,2"},    {"--runs", "0"},         {"--runs", "ten"},        {"--player", "robot"},
        {"--items", "time=0"},   {"--items", "time=6"},   {"--items", "gold=1"},    {"--items", "fire=1,fire=2"},
        {"--seed", "-1"},        {"--jobs", "0"},         {"--shard", "3/2"},       {"--shard", "0/2"},
        {"--shard", "2"},        {"--plot", "p.jpg"},     {"--sweep", "limit=9..3"}, {"--sweep", "speed=1..3"},
        {"--delay", "-1"},       {"--width", "0"},        {"--bogus"},              {"--runs"},
        {"--sweep", "limit=3..9", "--from-csv", "a.csv"},    {"--compare"},            {"9-16"},
        {"--csv", "a.csv", "b.csv"},
    };
    for (const auto& args : bad) {
        // Options and message are new for each case, so a reason left from the case before cannot
        // pass for this one's.
        Options o;
        std::string message;
        // Some cases are a single argument, such as --bogus, so the second is printed only if it
        // is there.
        EXPECT_FALSE(parse(args, o, message)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(message.empty()) << args[0];
    }
}

TEST(LabOptions, AWrongValueIsNamedWithWhatItNeeds) {
    // These texts are compared whole, so rewording a message in the parser means changing it here
    // too. A bad value is quoted and followed by what the option takes; an unknown option has no
    // value to quote.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--levels", "0-3"}, "bad --levels \"0-3\": levels 1 to 184, as 1-184 or 9-16,57"},
        {{"--runs", "ten"}, "bad --runs \"ten\": a number of runs, 1 or more"},
        {{"--plot", "p.jpg"}, "bad --plot \"p.jpg\": a file ending in .svg or .png"},
        {{"--bogus"}, "The following argument was not expected: --bogus"},
    };
    for (const auto& [args, expected] : cases) {
        Options o;
        std::string message;
        EXPECT_FALSE(parse(args, o, message));
        EXPECT_EQ(message, expected);
    }
}

TEST(LabOptions, TheUsageNamesEveryOption) {
    const std::string text = usage();
    // The list is kept by hand: a new option is checked only once it is added here. The search for
    // --csv is not met by --table-csv or --from-csv, which have a single hyphen before csv.
    for (const char* option : {"--levels", "--runs", "--player", "--items", "--seed", "--jobs", "--shard", "--delay",
                               "--spread", "--width", "--rollouts", "--depth", "--csv", "--table-csv", "--plot",
                               "--compare", "--from-csv", "--stalls", "--dump-all", "--quiet", "--sweep", "--replay",
                               "--check-rules", "--help", "--version"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

TEST(LabOptions, SweepsAndItemPlansReadTheirForms) {
    Sweep s;
    ASSERT_TRUE(parseSweep("need1=30..60:5", s));
    EXPECT_EQ(s.field, Variant::Need1);
    EXPECT_EQ(s.from, 30);
    EXPECT_EQ(s.to, 60);
    EXPECT_EQ(s.step, 5);
    // A sweep may hold a single value. The same s is used again on purpose: its step was 5, so
    // reading 1 shows that a form without a step sets it and does not keep the old one.
    ASSERT_TRUE(parseSweep("limit=8..8", s));
    EXPECT_EQ(s.field, Variant::Limit);
    EXPECT_EQ(s.step, 1);

    ItemPlan plan;
    std::string message;
    ASSERT_TRUE(parseItems("juice=3+potion=1", plan, message)) << message;
    // Potion is at index 3 and juice at index 4, so the text below puts potion first although
    // juice was given first.
    EXPECT_EQ(plan.level[4], 3);
    EXPECT_EQ(plan.level[3], 1);
    EXPECT_EQ(plan.text(), "potion=1+juice=3");  // always in item order
    ItemPlan again;
    ASSERT_TRUE(parseItems(plan.text(), again, message));
    EXPECT_EQ(again, plan);
    // The plan still holds potion and juice here, so "none" has to clear it and not just add
    // nothing.
    ASSERT_TRUE(parseItems("none", plan, message));
    EXPECT_FALSE(plan.any());
}

TEST(LabOptions, ShardsSplitTheRunsIntoContiguousPartsThatCoverThemOnce) {
    // 18400 is the default lab, 184 levels at 100 runs each. With 0 or 1 runs and up to 16 shards,
    // some shards are empty.
    for (size_t count : {0u, 1u, 7u, 100u, 18400u}) {
        for (int n : {1, 2, 3, 7, 16}) {
            size_t next = 0;
            for (int k = 1; k <= n; ++k) {
                const Range r = shardRange(count, k, n);
                // Each shard must begin where the one before ended, which rules out gaps and
                // overlaps; the check after the loop adds that the last one ends at count.
                EXPECT_EQ(r.begin, next) << count << " " << k << "/" << n;
                // No shard gets more than one run above the rounded-down share: 7 runs in 3 shards
                // allow at most 3 each.
                EXPECT_LE(r.end - r.begin, count / static_cast<size_t>(n) + 1);
                next = r.end;
            }
            EXPECT_EQ(next, count) << count << " in " << n;
        }
    }
    // A shard number above the count gives a range that ends at 0, so it does not reach past the
    // 10 runs.
    EXPECT_EQ(shardRange(10, 3, 2).end, 0u);
}

}  // namespace
