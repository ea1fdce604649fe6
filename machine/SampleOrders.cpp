/*
 * Builds the sample order rows from two fixed tables, customers and products, and a generator with
 * a fixed seed. SampleOrders walks the customers in turn and draws product, date step and quantity
 * for each row from one shared generator, so the order and number of draws decide every value that
 * follows. SampleOrderFields gives the matching column definitions.
 */
#include "machine/SampleOrders.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace machine {
namespace {

constexpr const char* kCustomers[] = {
    "Alder Supply Co.",      "Bramwell & Sons",       "Castlegate Printers",
    "Dunmore Office Goods",  "Elmstead School Board", "Fenwick Legal Services",
    "Greyfriars Bookshop",   "Harrowgate Surveyors",  "Ivy Lane Architects",
    "Juniper Travel Agency", "Kestrel Insurance",     "Larchmont Library",
};

struct Product {
    const char* name;
    double price;
};
constexpr Product kProducts[] = {
    {"Fountain pen", 12.50},      {"Ink, blue, bottle", 3.25},
    {"Ledger book", 8.90},        {"Paper clips, box", 1.15},
    {"Desk lamp", 34.00},         {"Typewriter ribbon", 4.75},
    {"Envelopes, 500", 11.40},    {"Stapler", 9.95},
    {"Rubber stamp", 6.20},       {"Filing folders, 50", 7.80},
    {"Letter paper, ream", 5.60}, {"Carbon paper, 100", 4.10},
};

// A small linear congruential generator: the same orders on every machine.
class Numbers {
public:
    // limit must be above 0, since it divides. The low bits of such a generator repeat in short
    // cycles, so the upper 31 bits are used.
    int Below(int limit) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(limit));
    }

private:
    std::uint64_t state_ = 1996;
};

} // namespace

std::vector<bde::FieldDef> SampleOrderFields() {
    return {{"Customer", bde::FieldType::Alpha, 30}, {"OrderNo", bde::FieldType::Long, 0},
            {"OrderDate", bde::FieldType::Date, 0},  {"Item", bde::FieldType::Alpha, 30},
            {"Quantity", bde::FieldType::Short, 0},  {"Amount", bde::FieldType::Number, 0}};
}

std::vector<SampleOrder> SampleOrders(int count) {
    std::vector<SampleOrder> orders;
    Numbers numbers;
    constexpr int customers = static_cast<int>(std::size(kCustomers));
    for (int c = 0; c < customers; ++c) {
        // Customers share the orders about evenly; the last takes what is left.
        const int share =
            c == customers - 1 ? count - static_cast<int>(orders.size()) : count / customers;
        int day = 1 + numbers.Below(20);
        for (int i = 0; i < share; ++i) {
            const Product& product =
                kProducts[numbers.Below(static_cast<int>(std::size(kProducts)))];
            SampleOrder order;
            order.customer = kCustomers[c];
            // Numbers go up by 1000 per customer: the third customer's first order is 10001 + 2 *
            // 1000 = 12001. They stay distinct while a share is at most 1000.
            order.orderNo = 10001 + c * 1000 + i;
            day += numbers.Below(12);
            // Months count 28 days and years 336 here, so the result is a real calendar date: day
            // 340 becomes 1996-01-05.
            const int month = 1 + (day / 28) % 12, year = 1995 + day / 336;
            char date[40];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, 1 + day % 28);
            order.date = date;
            order.item = product.name;
            order.quantity = 1 + numbers.Below(24);
            // Rounded to whole cents, so 3 at 1.15 give 3.45.
            order.amount = std::round(order.quantity * product.price * 100) / 100;
            orders.push_back(order);
        }
    }
    return orders;
}

} // namespace machine
