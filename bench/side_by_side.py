"""Prints benchmark figures beside their peers: each line a contender's median over interleaved
runs, the peer's median and the ratio (above 1: the contender is slower), then every run. The run
scripts call it from the top of the checkout with a JSON document on stdin:
  {"title": "...", "unit": "s",
   "times": {"name": [run, ...], ...},
   "pairs": [["contender", "peer"], ...],
   "notes": ["a line printed after the table", ...]}"""
import json
import statistics
import sys


def main():
    doc = json.load(sys.stdin)
    times, unit = doc["times"], doc.get("unit", "s")
    print(doc["title"])
    width = max(len(name) for pair in doc["pairs"] for name in pair)
    print(f"{'figure':{width}}  {'median':>9}  {'peer':{width}}  {'median':>9}  {'ratio':>6}")
    for contender, peer in doc["pairs"]:
        a, b = statistics.median(times[contender]), statistics.median(times[peer])
        print(f"{contender:{width}}  {a:7.3f} {unit}  {peer:{width}}  {b:7.3f} {unit}  {a / b:6.2f}")
    for note in doc.get("notes", []):
        print(note)
    for name, runs in times.items():
        print(f"  runs of {name}: " + " ".join(f"{t:.3f}" for t in runs))


if __name__ == "__main__":
    main()
