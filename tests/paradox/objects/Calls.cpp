// CALLS.SDL: opens CALLEE by its bare name and calls it with values and references,
// reporting what came back; then ends Paradox.

#include "tests/paradox/objects/Results.h"

namespace {

using pal::Arg;
using pal::Value;
using paradox_test::FailureCode;
using paradox_test::Result;
using paradox_test::Shown;

class Calls : public pal::Instance {
public:
    explicit Calls(pal::Host& paradox) : Instance(paradox) {
        // EndParadox does not return, so the method needs no return statement despite its result
        // type.
        Method("run", {}, [this](pal::Args&) -> Value {
            Run();
            paradox_test::EndParadox(host());
        });
    }

private:
    void Run() {
        pal::Host& h = host();
        pal::Objects& objects = h.GetObjects();
        Value library;
        Result(h, "open", objects.OpenLibrary(library, "CALLEE") ? "True" : "False");
        // Captures `library` by reference, so calls made after it is closed below go through the
        // closed variable.
        auto call = [&](const char* method, std::vector<Arg> args) {
            return objects.Call(library, method, std::move(args));
        };

        // Sends one value of each listed kind through the library and back. The label is the part
        // of Shown before the colon, so 7 is reported as "echo SmallInt=SmallInt:7" if it returns
        // unchanged. The method is registered as "Echo", so the capitals here also test that case
        // does not matter.
        for (const Value& value :
             {Value(std::int16_t(7)), Value(std::int32_t(70000)), Value(2.5), Value("text"),
              Value(true), Value(pal::Point{3, 4}), Value(pal::Record({"A", "B"})),
              Value(pal::Array{Value(std::int16_t(1)), Value("two")})})
            Result(h, "echo " + Shown(h, value).substr(0, Shown(h, value).find(':')),
                   Shown(h, call("ECHO", {value})));

        Value number(std::int16_t(21));
        call("Double", {Arg::Ref(number)});
        Result(h, "by reference", Shown(h, number));
        // The caller offers a reference, but ClearCopy declares its parameter by value; the report
        // shows which of the two decides.
        Value kept(std::int16_t(5));
        call("ClearCopy", {Arg::Ref(kept)});
        Result(h, "by value", Shown(h, kept));
        pal::Record info = pal::NewReportPrintInfo();
        Value record(info);
        call("Fill", {Arg::Ref(record)});
        // Reads the first field by position while Fill writes "Name", so the filled text shows
        // only if that field comes first.
        Result(h, "record by reference", Shown(h, record.IfRecord()->At(0)));
        Result(h, "sum of texts", Shown(h, call("Sum", {Value("12"), Value(" +30 ")})));

        // Double wants a reference and gets a plain value, so there is no variable to write back
        // to.
        Result(h, "reference without variable",
               FailureCode(h, [&] { call("Double", {Value(std::int16_t(3))}); }));
        Result(h, "wrong count", FailureCode(h, [&] { call("Echo", {}); }));
        Result(h, "no such method", FailureCode(h, [&] { call("Nope", {}); }));
        Result(h, "no conversion", FailureCode(h, [&] { call("Sum", {Value("x"), Value(1.0)}); }));
        // FailureCode catches only pal::Failure, so the library's std::runtime_error has to arrive
        // as one; otherwise it would leave Run and skip the remaining checks.
        Result(h, "method throws", FailureCode(h, [&] { call("Throw", {}); }));
        Result(h, "own failure", FailureCode(h, [&] { call("FailOwn", {}); }));

        // The next checks separate a variable without a value from zero and from an empty text.
        Value unassigned;
        Result(h, "unassigned is assigned", h.IsAssigned(unassigned) ? "True" : "False");
        Result(h, "zero is assigned", h.IsAssigned(Value(std::int16_t(0))) ? "True" : "False");
        Result(h, "empty text is assigned", h.IsAssigned(Value("")) ? "True" : "False");
        Result(h, "echo unassigned", Shown(h, call("Echo", {unassigned})));
        Result(h, "module state at first", Shown(h, call("Remembered", {})));
        // Zero is remembered on purpose, to tell a stored zero from the unassigned state reported
        // just before.
        call("Remember", {Value(std::int16_t(0))});
        Result(h, "module state remembered", Shown(h, call("Remembered", {})));
        Value cleared(std::int16_t(9));
        call("Clear", {Arg::Ref(cleared)});
        Result(h, "cleared by reference", Shown(h, cleared));
        // The converted text is dropped; only whether the conversion fails matters.
        Result(h, "unassigned to text", FailureCode(h, [&] { h.String(unassigned); }));

        // Opens the library twice more, once privately. If `library` and `shared` use one
        // instance, their counts are 1 and then 2, while the private one starts again at 1.
        Value shared, private_;
        objects.OpenLibrary(shared, "CALLEE");
        objects.OpenLibrary(private_, "CALLEE", pal::Objects::PrivateToOpener);
        Result(h, "count", Shown(h, call("Count", {})));
        Result(h, "count shared", Shown(h, objects.Call(shared, "Count", {})));
        Result(h, "count private", Shown(h, objects.Call(private_, "Count", {})));
        // Only one of the two shared openings is closed, so the later call through `shared` tests
        // that the instance and its count survive.
        objects.CloseLibrary(library);
        Result(h, "closed is assigned", h.IsAssigned(library) ? "True" : "False");
        // A call that is refused never reaches Count, so the next count through `shared` should
        // follow on from 2 with 3.
        Result(h, "call closed", FailureCode(h, [&] { call("Count", {}); }));
        Result(h, "count after close", Shown(h, objects.Call(shared, "Count", {})));
        // OpenLibrary reports failure by returning false rather than throwing, so the code is read
        // from the error stack instead of through FailureCode.
        Result(h, "unknown option",
               objects.OpenLibrary(library, "CALLEE", 7) ? "opened"
                                                         : std::to_string(h.GetErrors().Code()));
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Calls)
