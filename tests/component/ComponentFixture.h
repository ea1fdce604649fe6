#pragma once
// A component on a form, set for a report run of C:\VANDREL\TEST.RSL with the fake Paradox
// in C:\PDOXWIN5\, in a freshly reset test machine; its events are recorded in order.

#include "TestMachine.h"

#include "component/Vandrel.h"

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillon_test {

struct LinkRow {
    std::string Property, Type, Value, Tag;
    bool operator==(const LinkRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LinkRow& row);

std::vector<LinkRow> LinkTableRows();

class ComponentTest : public ::testing::Test, protected TestMachine {
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::TForm* form = nullptr;
    Vandrel::TQuillon* quillon = nullptr;
    std::vector<std::string> events; // "ParadoxOpen", "ParadoxError 107 text", ...
    void RecordEvents();
};

} // namespace quillon_test
