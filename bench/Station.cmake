# Window station benchmarks.
