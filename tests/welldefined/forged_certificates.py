#!/usr/bin/env python3
"""Holds check_certificate.py to refusing what is not so: each row takes the
certificate that welldefined writes for a specification, which the checker
must accept, changes one fact of it, and the checker must refuse it.

Usage: forged_certificates.py WELLDEFINED SPEC_DIR...

Each specification is looked for in the SPEC_DIRs in turn."""

import json
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_certificate.py")


def evidence(c):
    return c["evidence"]


def set_rate(name, rate):
    def change(c):
        evidence(c)["bounds"][name]["terms"][0][1] = rate
    return change


def drop_last_event(c):
    c["graph"]["events"].pop()


def start_later(name):
    def change(c):
        for group in evidence(c)["groups"]:
            if name in group["members"]:
                group["start"] += 100
    return change


def rank_up(name):
    def change(c):
        ranks = evidence(c)["ranks"][name]
        ranks[:] = [0 for _ in ranks]
    return change


def element(k):
    def change(c):
        evidence(c)["element"] = k
    return change


def needs_shortened(c):
    evidence(c)["needs"] = evidence(c)["needs"][:-1]


def first_event(k):
    def change(c):
        evidence(c)["first event"] = k
    return change


def table_lowered(name):
    def change(c):
        values = c["tables"]["values"][name]
        values[-1] = 0
    return change


def other_rule(c):
    event = c["graph"]["events"][0]
    event[2] = 1 - event[2] if event[2] in (0, 1) else 0


# (specification, what is changed, the change)
ROWS = [
    ("zip.spec", "a rate above what zip keeps", set_rate("zip", "3")),
    ("fibonacci_word.spec", "a rewrite of the unfolding left out", drop_last_event),
    ("thue_morse_by_morphism.spec", "an induction that starts after elements never computed", start_later("t")),
    ("odd_positions_of_itself.spec", "the element before the one never computed", element(0)),
    ("odd_positions_of_itself.spec", "needs that do not come back", needs_shortened),
    ("filter_of_zeros.spec", "a call said to come back from an event on another call", first_event(1)),
    ("too_many_tails.spec", "a table bound that no table shows", table_lowered("s")),
    ("alternating_by_inversion.spec", "ranks that let an unguarded call go up", rank_up("inv")),
    ("mask_by_data.spec", "a rewrite by the other rule", other_rule),
]


def main():
    program, folder = sys.argv[1], sys.argv[2]  # and further folders after it
    failures = []
    for spec, what, change in ROWS:
        path = next((os.path.join(d, spec) for d in [folder] + sys.argv[3:] if os.path.exists(os.path.join(d, spec))),
                    None)
        if path is None:
            failures.append(f"{spec}: not found")
            continue
        run = subprocess.run([program, "--json", "--time-limit", "2", path], capture_output=True)
        answer = json.loads(run.stdout)
        if spec == "too_many_tails.spec":
            # Evaluation settles this one first; the tables are the other
            # route to the same answer, written here as the manual page has it.
            tail = [0] + list(range(0, 32)) + ["more"]
            answer["productivity"]["certificate"] = {
                "graph": {"constants": [], "repeating": [], "calls": [], "events": []},
                "evidence": {"kind": "at most", "of": "s", "elements": 1},
                "tables": {"top": 32, "values": {"s": [1], "tail": tail}}}
        with tempfile.TemporaryDirectory(prefix="forged-") as tmp:
            for forging in (False, True):
                if forging:
                    change(answer["productivity"]["certificate"])
                written = os.path.join(tmp, "answer.json")
                with open(written, "w") as f:
                    json.dump(answer, f)
                checked = subprocess.run([sys.executable, CHECKER, path, written], capture_output=True, text=True)
                if not forging and checked.returncode != 0:
                    failures.append(f"{spec}: the certificate before the change is refused: {checked.stdout.strip()}")
                    break
                if forging and checked.returncode != 1:
                    failures.append(f"{spec}: {what}: not refused ({checked.stdout.strip()})")
    for failure in failures:
        print(failure)
    print(f"forged certificates: {len(ROWS) - len(failures)} of {len(ROWS)} refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
