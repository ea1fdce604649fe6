#pragma once
// The sample report of a new machine: C:\VANDREL\TEST.RSL and its order table ORDERS.DB.

namespace machine {

// Writes whichever of the two is missing; an existing file is left as it is. A table
// half made by an interrupted run never takes the table's name.
void InstallSampleReport();

} // namespace machine
