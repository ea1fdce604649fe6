#pragma once
// A table cursor on the link table, as each library operation opens it for itself. The
// host's table services report "could not" as false with their error pushed; here every
// such step but Open and Post is a host failure that abandons the operation, as it is in
// Paradox code that does not test the result.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Value.h"

#include <string>
#include <string_view>

namespace agent {

class LinkCursor {
public:
    explicit LinkCursor(pal::Host& host) : host_(host) {}
    LinkCursor(const LinkCursor&) = delete;
    LinkCursor& operator=(const LinkCursor&) = delete;

    // False, with the host's error pushed, when the table cannot be opened.
    bool Open(std::string_view fileName);
    void CloseIfOpen();

    // Moves to the first row whose Property is property; false when there is none.
    bool Locate(std::string_view property);
    // A field of the current row as text; a blank field reads as "".
    std::string Text(std::string_view field);
    void Set(std::string_view field, std::string_view text);

    void Edit();
    void Insert();
    bool Post();   // false, with the host's error pushed, when the row cannot be written
    void Cancel(); // what could not be cancelled is dropped when the cursor closes
    bool Delete(); // false, with the host's error pushed, when the row cannot be removed

private:
    void Require(bool done);
    pal::Host& host_;
    pal::Tables& tables_ = host_.GetTables();
    pal::Value cursor_;
};

} // namespace agent
