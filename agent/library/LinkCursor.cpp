/*
 * Wraps one host table cursor: after Open, Locate finds the row that Text reads and Delete
 * removes, while Set fills the current row until Post or Cancel.
 */
#include "agent/library/LinkCursor.h"

#include "agent/AgentProtocol.h"

namespace agent {

bool LinkCursor::Open(std::string_view fileName) {
    return tables_.Open(cursor_, fileName);
}

void LinkCursor::CloseIfOpen() {
    if (tables_.IsOpen(cursor_))
        tables_.Close(cursor_);
}

bool LinkCursor::Locate(std::string_view property) {
    return tables_.Locate(cursor_, "Property", pal::Value(property));
}

std::string LinkCursor::Text(std::string_view field) {
    const pal::Value value = tables_.Field(cursor_, field);
    return value.HasValue() ? host_.String(value) : std::string();
}

void LinkCursor::Set(std::string_view field, std::string_view text) {
    tables_.SetField(cursor_, field, pal::Value(text));
}

void LinkCursor::Edit() {
    Require(tables_.Edit(cursor_));
}

void LinkCursor::Insert() {
    Require(tables_.Insert(cursor_));
}

// A refusal comes back as false, not as a failure, so that the caller can still Cancel the row
// before abandoning.
bool LinkCursor::Post() {
    return tables_.Post(cursor_);
}

void LinkCursor::Cancel() {
    tables_.Cancel(cursor_);
}

bool LinkCursor::Delete() {
    return tables_.Delete(cursor_);
}

// Turns a refused step into a failure, so the caller's later steps do not run.
void LinkCursor::Require(bool done) {
    if (!done)
        Abandon(host_);
}

} // namespace agent
