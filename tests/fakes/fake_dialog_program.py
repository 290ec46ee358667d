#!/usr/bin/env python3
"""Stands in for zenity or kdialog: a test links or wraps it under that name
in a folder of its own on the search path.

Each run appends one JSON line {"program": name, "args": [...]} to the file
FAKE_DIALOG_LOG and answers with the entry of the JSON list in
FAKE_DIALOG_ANSWERS whose index is the number of runs before it:
{"exit": 0, "stdout": "/path/chosen.wav\\n"} (chosen) or {"exit": 1} (cancelled).
Without an entry it exits 1 with nothing written, as a closed dialog does.
"""
import json
import os
import sys


def main():
    log = os.environ["FAKE_DIALOG_LOG"]
    try:
        with open(log) as f:
            runs = sum(1 for _ in f)
    except FileNotFoundError:
        runs = 0
    with open(log, "a") as f:
        f.write(json.dumps({"program": os.path.basename(sys.argv[0]), "args": sys.argv[1:]}) + "\n")
    answers = []
    if os.environ.get("FAKE_DIALOG_ANSWERS"):
        with open(os.environ["FAKE_DIALOG_ANSWERS"]) as f:
            answers = json.load(f)
    answer = answers[runs] if runs < len(answers) else {"exit": 1}
    sys.stdout.write(answer.get("stdout", ""))
    sys.stdout.flush()
    sys.exit(answer.get("exit", 0))


main()
