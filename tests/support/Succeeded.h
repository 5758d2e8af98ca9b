#pragma once

#include "platform/Result.h"

#include <gtest/gtest.h>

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
