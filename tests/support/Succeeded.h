#pragma once

#include "platform/Result.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kestrova {

// How a failed EXPECT_EQ shows a result: its value, or its error.
template <typename T, typename E> void PrintTo(const Result<T, E> &result, std::ostream *out)
{
    if (result)
        *out << "value " << ::testing::PrintToString(*result);
    else
        *out << "error " << ::testing::PrintToString(result.error());
}

} // namespace kestrova

namespace kestrova::test {

// ASSERT_TRUE(succeeded(call())) shows the failure's description when the call failed.
template <typename T, typename E>::testing::AssertionResult succeeded(const Result<T, E> &result)
{
    if (result)
        return ::testing::AssertionSuccess();
    const E &error = result.error();
    if constexpr (requires { error.description(); })
        return ::testing::AssertionFailure() << "failed: " << error.description().toStdString();
    else
        return ::testing::AssertionFailure() << "failed: " << error.description.toStdString();
}

} // namespace kestrova::test
