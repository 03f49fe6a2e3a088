"""Medians of google-benchmark repetitions, from the JSON a run script has the benchmark write
(--benchmark_repetitions with --benchmark_out). The run scripts' reports import it from the top of
the checkout, where they run: from bench.medians import medians."""
import json


def medians(path):
    """Each benchmark's median aggregate by run name ("EngineFrame", "Fast/5"), in the order run;
    a benchmark run once (one repetition: no aggregates) gives that run."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    found = {b["run_name"]: b for b in runs if b.get("run_type") == "iteration"}
    found.update({b["run_name"]: b for b in runs if b.get("aggregate_name") == "median"})
    return found


def at_rates(path):
    """The medians of frame benchmarks run back to back and paced (bench/support/paced_frames.h),
    by name and frame rate: {("EngineFrame", 0): ..., ("EngineFrame", 60): ...}."""
    rates = {}
    for name, b in medians(path).items():
        parts = name.split("/")
        rates[(parts[0], int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else None)] = b
    return rates
