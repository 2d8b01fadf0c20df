/*
 * Checks how a warnings sink filters reports before its callback sees them: by kind, by repeats in
 * a row, by an ignore list, and by a break list kept in gps.ini. The fixture builds the sink,
 * swaps its clock for a variable the tests move by hand, and gathers what the callback delivers in
 * got_. Each test then feeds reports in a fixed order and compares the codes that arrived.
 */
#include "base/Warnings.h"

#include "Config_test_home.h"

#include <vector>

namespace {

double now_seconds = 1000.0;
double Test_Clock()
{
    return now_seconds;
}

struct Received {
    int code;
    std::string text;
    int kind;
    bool operator==(const Received&) const = default;
};

class Warnings : public Config_Test_Home {
protected:
    // The sink takes a plain function and a void pointer, so the fixture travels as self. The
    // sinks are locals of the test bodies and are gone before the fixture is.
    static void Receive(void* self, int32_t code, const char* text, int32_t kind)
    {
        static_cast<Warnings*>(self)->got_.push_back({code, text, kind});
    }
    // A sink over this test's settings folder, with its clock at t = 1000 s.
    std::unique_ptr<TCallbackWarningsZarvoGPS> Sink(bool with_callback = true)
    {
        auto sink = std::make_unique<TCallbackWarningsZarvoGPS>();
        // The variable is global and keeps the time an earlier test left, so each new sink starts
        // it again.
        now_seconds = 1000.0;
        sink->Pon_Reloj(Test_Clock);
        if (with_callback) sink->Pon_Callback(Receive, this);
        return sink;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Received& r : got_) codes.push_back(r.code);
        return codes;
    }
    std::vector<Received> got_;
};

TEST_F(Warnings, KindsReachTheCallbackAsZeroToTwo)
{
    auto sink = Sink();
    const int kinds[] = {0, 1, 2, 3, 4};
    for (int kind : kinds) sink->Aviso(100 + kind, "text", kind);
    std::vector<Received> expected = {
        {100, "text", 0}, {101, "text", 1}, {102, "text", 2}, {103, "text", 0}, {104, "text", 1}};
    EXPECT_EQ(got_, expected);
}

TEST_F(Warnings, RepeatsOfKindsThreeAndFourWithinTenSecondsAreDropped)
{
    // Times count from the start of the clock. The last two steps pin the limit: the pass at 21.5
    // makes 31.4 (9.9 s later) a repeat and 31.5 (10.0 s later) a pass, so the dropped report at
    // 31.4 did not renew the time.
    struct Step {
        double at;
        int code, kind;
        bool passes;
    } steps[] = {
        {0.0, 7, 3, true},   {9.9, 7, 3, false}, // same code within 10 s
        {19.9, 7, 4, true},                      // 10.0 s after the last report that passed
        {20.0, 8, 3, true},  {20.5, 7, 3, true}, // A, B, A: only the previous code counts
        {21.0, 7, 0, true},  {21.5, 7, 1, true}, // kinds 0-2 always pass, and renew the time
        {31.4, 7, 4, false}, {31.5, 7, 4, true},
    };
    auto sink = Sink();
    std::vector<int> expected;
    for (const Step& s : steps) {
        now_seconds = 1000.0 + s.at;
        sink->Aviso(s.code, "x", s.kind);
        if (s.passes) expected.push_back(s.code);
    }
    EXPECT_EQ(Codes(), expected);
}

TEST_F(Warnings, ReportsWithoutCallbackAreLostAndLeaveTheRepeatTestAlone)
{
    auto sink = Sink(false);
    // Had this report been remembered, the next one, with the same code and time, would be dropped
    // as its repeat.
    sink->Aviso(5, "lost", 3);
    sink->Pon_Callback(Receive, this);
    sink->Aviso(5, "passes", 3);
    EXPECT_EQ(Codes(), std::vector<int>{5});
}

TEST_F(Warnings, IgnoredCodesStillCountAsTheLastReport)
{
    auto sink = Sink();
    sink->Ignora_Codigo(9);
    // Ignoring a code twice must not undo it, as a toggle would.
    sink->Ignora_Codigo(9);
    sink->Aviso(9, "ignored", 0);
    sink->Aviso(9, "ignored and repeated", 3);
    sink->Aviso(6, "other code passes", 3);
    sink->Aviso(6, "repeat of it dropped", 3);
    EXPECT_EQ(Codes(), std::vector<int>{6});
}

TEST_F(Warnings, BreakListIsLoadedToggledAndStored)
{
    Put("gps.ini", "[Debug]\r\nBreakpointWarnings=1002,3005,\r\n");
    auto sink = Sink();
    EXPECT_EQ(sink->Lista_Break(), (std::vector<int32_t>{1002, 3005}));
    // A listed code is taken out and an unlisted one goes to the end; the file is rewritten at
    // each change.
    sink->Cambia_Break(1002);
    EXPECT_EQ(Get("gps.ini"), "[Debug]\r\nBreakpointWarnings=3005,\r\n");
    sink->Cambia_Break(44);
    EXPECT_EQ(sink->Lista_Break(), (std::vector<int32_t>{3005, 44}));
    EXPECT_EQ(TCallbackWarningsZarvoGPS().Lista_Break(), (std::vector<int32_t>{3005, 44}));

    // A code on both lists reaches the callback; without a debugger nothing stops.
    ASSERT_FALSE(Depurador_Conectado());
    sink->Ignora_Codigo(44);
    sink->Aviso(44, "break and ignore", 0);
    EXPECT_EQ(Codes(), std::vector<int>{44});

    sink->Cambia_Break(3005);
    sink->Cambia_Break(44);
    EXPECT_EQ(Get("gps.ini"), "[Debug]\r\nBreakpointWarnings=\r\n");
}

} // namespace
