#pragma once
// The rows of the benchmarks' order listing: the same made-up orders for every benchmark
// that prints one, so their figures speak of the same work.

#include <string>

namespace bench {

struct Order {
    std::string no, customer, item, quantity, amount;
};

inline Order OrderOf(int i) {
    static const char* customers[] = {"Alder Supply Co.", "Bramwell & Sons", "Castlegate Printers",
                                      "Dunmore Office Goods", "Elmstead School Board"};
    static const char* items[] = {"Fountain pen", "Ledger book",    "Desk lamp",
                                  "Stapler",      "Envelopes, 500", "Typewriter ribbon"};
    return {std::to_string(100000 + i), customers[i % 5], items[(i * 7) % 6],
            std::to_string(1 + i % 24),
            std::to_string(i % 997) + "." + std::to_string(10 + i % 90)};
}

} // namespace bench
