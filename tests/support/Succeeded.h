#pragma once

#include "platform/Result.h"

#include <gtest/gtest.h>

namespace kestrova::test {

// ASSERT_TRUE(succeeded(call())) shows the failure's description when the call failed.
template <typename T>::testing::AssertionResult succeeded(const Result<T> &result)
{
    if (result)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << result.error().description.toStdString();
}

} // namespace kestrova::test
