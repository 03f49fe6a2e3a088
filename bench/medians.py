"""Medians of google-benchmark repetitions, from the JSON a run script has the benchmark write
(--benchmark_repetitions with --benchmark_out). The run scripts' reports import it from the top of
the checkout, where they run: from bench.medians import medians."""
import json


def medians(path):
    """Each benchmark's median aggregate by run name ("EngineFrame", "Fast/5"), in the order run."""
    with open(path) as f:
        return {b["run_name"]: b for b in json.load(f)["benchmarks"] if b.get("aggregate_name") == "median"}
