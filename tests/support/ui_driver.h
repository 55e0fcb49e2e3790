#pragma once
// The window layer's test driver, reporting to GoogleTest.
#include <gtest/gtest.h>

#include <string>

#include "platform/testdriver.h"

struct CUiDriver : CTestDriver {
    CUiDriver() : CTestDriver([](const std::string& message) { ADD_FAILURE() << message; }) {}
};
