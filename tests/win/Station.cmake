# Tests of the window station and the journal.
