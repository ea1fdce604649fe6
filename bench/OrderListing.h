#pragma once
// The benchmarks' order listing, its design and its made-up orders: the same for every
// benchmark that prints one, so that their figures speak of the same work.

#include <string>

namespace bench {

// A page header with the title and "Page N of M", a line of five fields a row.
constexpr const char* kListingDesign = R"(RSL 1
TITLE "Order Listing"
TABLE LISTING.DB
PAPER LETTER
MARGINS 0.5in 0.5in 0.5in 0.5in
BAND PAGEHEADER 0.45in
  TEXT 0 0 4in 0.25in "Order Listing" FONT "Arial" 10 BOLD
  TEXT 4in 0 3.5in 0.25in "Page {PAGE} of {PAGES}" FONT "Arial" 10 RIGHT
  LINE 0 0.3in 7.5in 0.3in
END
BAND RECORD 0.15in
  FIELD 0 0 0.7in 0.15in OrderNo FONT "Arial" 8
  FIELD 0.8in 0 2.4in 0.15in Customer FONT "Arial" 8
  FIELD 3.3in 0 2.2in 0.15in Item FONT "Arial" 8
  FIELD 5.5in 0 0.6in 0.15in Quantity FONT "Arial" 8 RIGHT
  FIELD 6.2in 0 1.3in 0.15in Amount FONT "Arial" 8 RIGHT DECIMALS 2
END
)";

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
