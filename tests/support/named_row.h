#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>

namespace orbika::test {

// A row of a table of cases that names itself. A row derives from it and is written as before, its name first
// (`Row{"back 7 hours", ...}`); gtest prints it by its name, and `RowName` names its test after it. Designated
// initializers cannot reach a base's member: such a row is named with `Named`.
struct NamedRow {
    const char* Name;

    template <std::derived_from<NamedRow> Row>
    friend void PrintTo(const Row& row, std::ostream* out) {
        *out << row.Name;
    }
};

template <std::derived_from<NamedRow> Row>
Row Named(const char* name, Row row) {
    row.Name = name;
    return row;
}

// A row's name as a test's name may hold it: letters and digits as they stand, anything else an underscore.
template <std::derived_from<NamedRow> Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char c : std::string(info.param.Name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace orbika::test
