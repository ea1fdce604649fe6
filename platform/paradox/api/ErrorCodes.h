#pragma once
// The host's own error codes, pushed on the error stack before a host failure. They lie
// far above the codes delivered objects use for their own errors (0 to 119 and their
// ErrorBase offsets), so that "host code minus 1", as an object reports a host failure,
// can never be mistaken for one of the object's own codes.

#include <cstdint>

namespace pal::hostcode {

// Values and calls
constexpr std::int16_t Conversion = 8001;      // a value does not convert to the kind asked
constexpr std::int16_t UnassignedValue = 8002; // an unassigned value was used
constexpr std::int16_t NoSuchMethod = 8003;
constexpr std::int16_t BadArguments = 8004;   // wrong count, or a by-reference mark not met
constexpr std::int16_t ClosedObject = 8005;   // a handle whose object has closed
constexpr std::int16_t ObjectNotFound = 8006; // no delivered object of that name
constexpr std::int16_t BadObject = 8007;      // not loadable, no entry point, wrong kind/version
constexpr std::int16_t MethodError = 8008;    // a method ended with an unexpected exception

// Tables, one code per kind of table error
constexpr std::int16_t TableMissing = 8010;
constexpr std::int16_t TableLocked = 8011; // locked or busy
constexpr std::int16_t TableCorrupt = 8012;
constexpr std::int16_t TableIo = 8013;
constexpr std::int16_t DiskFull = 8014;
constexpr std::int16_t ValueNotStorable = 8015;
constexpr std::int16_t FieldMissing = 8016;
constexpr std::int16_t TableError = 8017;  // any other table failure
constexpr std::int16_t CursorState = 8018; // e.g. posting with no change pending

// Reports and printing
constexpr std::int16_t ReportNotFound = 8020;
constexpr std::int16_t ReportDesign = 8021; // the design file cannot be read
constexpr std::int16_t PrintFailed = 8022;
constexpr std::int16_t PrintCancelled = 8023;
constexpr std::int16_t BadQuery = 8024;
constexpr std::int16_t NoSuchWindow = 8025; // attach by a title that no window has

// Forms
constexpr std::int16_t NoSuchFormObject = 8030;
constexpr std::int16_t CloseRefused = 8031; // the form's canClose kept it open
constexpr std::int16_t NoTimers = 8032;     // the process holds all its system timers

// Scripts and the program
constexpr std::int16_t ScriptFailed = 8040;
constexpr std::int16_t NotAvailable = 8041; // a service this Paradox does not offer

} // namespace pal::hostcode
