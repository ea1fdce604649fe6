# Table engine benchmarks.
