#pragma once
// The sample report's data: an order table of a few hundred rows in customer order, made
// the same on every machine.

#include "platform/bde/FieldDef.h"

#include <string>
#include <vector>

namespace machine {

struct SampleOrder {
    std::string customer;
    int orderNo = 0;
    std::string date; // YYYY-MM-DD
    std::string item;
    int quantity = 0;
    double amount = 0;
};

std::vector<bde::FieldDef> SampleOrderFields();

// `count` orders (the machine's table has 300), customer by customer, each customer's in
// date order.
std::vector<SampleOrder> SampleOrders(int count);

} // namespace machine
