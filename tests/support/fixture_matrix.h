// The small matrix of the identification's tests (tests/core/identify_fixture),
// loaded once per test program as the window loads reference files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

#include "data/lab_tests.h"
#include "data/read_data.h"

namespace velmoran::testing {

struct FixtureMatrix {
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
    LabTestsFile tests;
};

inline FixtureMatrix loadFixtureMatrix(const std::filesystem::path& folder)
{
    FixtureMatrix m;
    ReadData(m.bacterias, m.infections, m.suppls, folder);
    m.tests = ReadLabTests(folder, m.bacterias.size());
    return m;
}

// The line of the test named `name`; a failure of the calling test where
// the fixture has none.
inline std::size_t testNamedIn(const TLabTests& tests, std::string_view name)
{
    for (std::size_t t = 0; t < tests.size(); ++t) {
        if (tests[t].Name == name)
            return t;
    }
    ADD_FAILURE() << "no test " << name;
    return 0;
}

}  // namespace velmoran::testing
