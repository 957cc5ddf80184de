#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "support/Expect.h"
#include "support/LogCapture.h"

namespace dischost {

/// Fresh globals, a clock that only the test moves, and a log in which any error not taken fails the test.
class EngineTest : public testing::Test {
protected:
    EngineTest() { Global<Clock>().DetachRealTime(); }
    void TearDown() override { EXPECT_EQ(log.TakeErrors(), ""); }

    LogCapture log;

private:
    GlobalScope scope_;
};

} // namespace dischost
