/*
 * Checks the base helpers one at a time: scoped globals, events, the clock, integer and JSON
 * parsing, and handles. Journal and Writer work as a pair, in which the destructor of one detects
 * a wrong order of destruction. The other tests feed edge cases to a single call and compare the
 * result or the error text.
 */
#include "engine/base/Clock.h"
#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/base/Text.h"
#include "support/Expect.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace dischost {
namespace {

struct Journal {
    std::atomic<int> writers = 0;
    // Fails if the Journal dies before a Writer that still refers to it.
    ~Journal() { EXPECT_EQ(writers, 0); }
};

struct Writer {
    // Fetching the Journal here, before the constructor body runs, makes it older than the Writer
    // that uses it.
    Journal& journal = Global<Journal>();
    Writer() { ++journal.writers; }
    ~Writer() { --journal.writers; }
};

TEST(Global, IsMadeOncePerScopeAndOutlivesItsUsers)
{
    for (int scopes = 0; scopes < 2; ++scopes) {
        const GlobalScope scope;
        EXPECT_EQ(Global<Journal>().writers, 0);
        std::vector<std::jthread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([] { Global<Writer>(); });
        // Clearing joins the threads, so all eight have asked for the Writer before the count is
        // read.
        threads.clear();
        EXPECT_EQ(Global<Journal>().writers, 1);
    }
    EXPECT_THAT(ErrorOf([] { Global<Journal>(); }), HasSubstr("outside a GlobalScope"));
}

TEST(Event, ListenersMayChangeOrDestroyIt)
{
    auto event = std::make_unique<Event<int>>();
    std::string calls;
    // The first listener removes the second, adds one that is too late for this round, and
    // destroys the event in mid-call. The third still gets its 7, hence "a7".
    event->Add([&](int) {
        calls += "a";
        event->Remove(&calls);
        event->Add([&](int) { calls += "late"; });
        event.reset();
    });
    event->Add([&](int) { calls += "removed"; }, &calls);
    event->Add([&](int value) { calls += std::to_string(value); });
    (*event)(7);
    EXPECT_EQ(calls, "a7");
}

TEST(Clock, ScalesGameTimeAndCapsLongFrames)
{
    Clock clock;
    clock.DetachRealTime();
    clock.SetTimeScale(0.5f);
    clock.Advance(0.1);
    int steps = 0;
    for (; clock.NextFixedStep(); ++steps)
        EXPECT_EQ(clock.deltaTime(), Clock::kFixedStep);
    // 0.1 s at half speed is 0.05 s of game time, which holds two whole fixed steps.
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
    clock.Advance(60);
    // The cap applies before the scale, while real time keeps the full 60 s.
    EXPECT_FLOAT_EQ(clock.deltaTime(), Clock::kMaxFrameTime / 2);
    EXPECT_DOUBLE_EQ(clock.realTime(), 60.1);
}

TEST(Text, ParsesWholeIntegersOnly)
{
    EXPECT_EQ(ParseInt(" +12\t"), 12);
    EXPECT_EQ(ParseInt("-2147483648"), INT_MIN);
    for (const char* bad : {"", "+", "+-1", "1.0", "12x", "2147483648"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Json, ErrorsNameTheSource)
{
    EXPECT_THAT(ErrorOf([] { ParseJson("{\"a\":", "menu.scene"); }), HasSubstr("menu.scene: parse error"));
    EXPECT_THAT(ErrorOf([] { ParseJson(std::string(100000, '['), "deep"); }), HasSubstr("deep: nested"));
    // Brackets inside a string are not nesting, even after an escaped quote: one quote and 1000
    // brackets make 1001 characters.
    EXPECT_EQ(ParseJson("\"\\\"" + std::string(1000, '[') + "\"", "text").get<std::string>().size(), 1001u);
}

TEST(Json, KeepsTheOrderOfMembersAndTheLastValueOfARepeatedOne)
{
    // Small objects and large ones find repeated names in different ways.
    for (const int count : {3, 40}) {
        std::string text = "{";
        for (int i = 0; i < count; ++i)
            text += fmt::format(R"("m{}": {}, )", i, i);
        text += R"("m1": [{"a": 1, "a": {"b": 2}}], "z": null})";
        const Json json = ParseJson(text, "test");
        // The repeated "m1" adds no member, so "z" is the only one beyond `count`. The new value
        // takes the old place, second in order.
        ASSERT_EQ(json.size(), static_cast<std::size_t>(count + 1)) << count;
        EXPECT_EQ(json.begin().key(), "m0");
        EXPECT_EQ(std::next(json.begin()).key(), "m1");
        EXPECT_EQ(json["m1"].dump(), R"([{"a":{"b":2}}])");
        EXPECT_EQ(json.back(), nullptr);
    }
}

struct Lamp : Object {};

TEST(Handle, AnAbsentObjectIsAnErrorThatNamesItsType)
{
    EXPECT_THAT(ErrorOf([] { *Handle<Lamp>(); }), HasSubstr("Lamp that it needs is missing or was destroyed"));
}

} // namespace
} // namespace dischost
