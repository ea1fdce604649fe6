# Tests of drives, DOS paths, profile files and WinExec.
