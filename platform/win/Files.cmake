# Drives, DOS paths, the Windows directory, profile files, WinExec.
