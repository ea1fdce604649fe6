// TABLES.SDL: a cursor on PEOPLE (Name A20, Age S) in the working directory adds,
// locates and deletes rows, and meets each cursor failure; then ends Paradox.

#include "tests/paradox/objects/Results.h"

namespace {

using pal::Value;
using paradox_test::FailureCode;
using paradox_test::Result;
using paradox_test::Shown;

// Puts two cursors on one table through a fixed sequence of calls and reports each as a label with
// its answer. Calls that answer yes or no go through Said, which adds the pushed error code, or
// through Found. Calls expected to fail are wrapped for FailureCode. The steps share the cursors
// and the rows, so each depends on the mode and position left by those before it.
class Tables : public pal::Instance {
public:
    explicit Tables(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> Value {
            Run();
            paradox_test::EndParadox(host());
        });
    }

private:
    // A service's answer, with the error it pushed when it could not.
    std::string Said(bool done) {
        // The service call is the argument, so it has already run, and pushed its error, when the
        // code is read here.
        return done ? "True" : "False " + std::to_string(host().GetErrors().Code());
    }
    // Locate pushes nothing when it finds no row.
    static std::string Found(bool found) { return found ? "True" : "False"; }

    void Add(const Value& cursor, const Value& name, const Value& age) {
        pal::Tables& tables = host().GetTables();
        tables.Insert(cursor);
        tables.SetField(cursor, "Name", name);
        // An empty Value leaves the field unset, which is how Dee's row gets a blank age.
        if (age.HasValue())
            tables.SetField(cursor, "age", age);
        Result(host(), "post " + host().String(name), Said(tables.Post(cursor)));
    }

    void Run() {
        pal::Host& h = host();
        pal::Tables& tables = h.GetTables();
        Value cursor, other;
        Result(h, "open", Said(tables.Open(cursor, "PEOPLE")));
        Result(h, "open missing", Said(tables.Open(other, "NOSUCH")));
        // The second cursor is on the same table, named with its extension, and is never put into
        // edit mode, which the next three calls need it to lack.
        Result(h, "open other", Said(tables.Open(other, "PEOPLE.DB")));
        Result(h, "insert without edit", Said(tables.Insert(other)));
        Result(h, "set without edit",
               FailureCode(h, [&] { tables.SetField(other, "Name", Value("x")); }));
        Result(h, "delete without edit", Said(tables.Delete(other)));

        Result(h, "edit", Said(tables.Edit(cursor)));
        Add(cursor, Value("Bob"), Value(std::int16_t(41)));
        // The age is given as text here, while a later Locate looks for it as the number 52.
        Add(cursor, Value("Cy"), Value("52"));
        Result(h, "locate Bob", Found(tables.Locate(cursor, "Name", Value("Bob"))));
        Result(h, "age of Bob", Shown(h, tables.Field(cursor, "Age")));
        // Delete takes the row the cursor stands on, so it must follow the Locate that found Bob.
        Result(h, "delete Bob", Said(tables.Delete(cursor)));
        Result(h, "locate Bob again", Found(tables.Locate(cursor, "Name", Value("Bob"))));
        Result(h, "locate 52", Found(tables.Locate(cursor, "AGE", Value(std::int16_t(52)))));
        Result(h, "name at 52", Shown(h, tables.Field(cursor, "Name")));
        Result(h, "locate text in a number field",
               Found(tables.Locate(cursor, "Age", Value("old"))));
        Result(h, "no such field", FailureCode(h, [&] { tables.Field(cursor, "Nope"); }));
        Result(h, "not storable",
               FailureCode(h, [&] { tables.SetField(cursor, "Age", Value("old")); }));
        Result(h, "cancel", Said(tables.Cancel(cursor)));
        Add(cursor, Value("Dee"), Value());
        tables.Locate(cursor, "Name", Value("Dee"));
        Result(h, "blank age", Shown(h, tables.Field(cursor, "Age")));
        Result(h, "post unchanged", Said(tables.Post(cursor)));

        Result(h, "close", Said(tables.Close(cursor)));
        Result(h, "is open", tables.IsOpen(cursor) ? "True" : "False");
        Result(h, "is assigned", h.IsAssigned(cursor) ? "True" : "False");
        Result(h, "field of closed", FailureCode(h, [&] { tables.Field(cursor, "Name"); }));
        // The second cursor has stayed open since the start and needs its own Close.
        tables.Close(other);
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Tables)
