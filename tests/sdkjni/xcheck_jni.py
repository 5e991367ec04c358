#!/usr/bin/env python3
"""Runs a command with the Java VM under -Xcheck:jni and fails when the VM reports a JNI fault (an
exception left unchecked or pending, a bad or leaked reference, an overrun local frame), which it
only prints, or when the command fails."""
import os
import re
import subprocess
import sys

CHECK_JNI = dict(os.environ, TWOFOLD_JVM_OPTIONS="-Xcheck:jni")


def vm_faults(stderr):
    return [line for line in stderr.splitlines() if re.match(r"(WARNING|Warning|FATAL ERROR)", line)]


if __name__ == "__main__":
    run = subprocess.run(sys.argv[1:], capture_output=True, text=True, timeout=300, env=CHECK_JNI)
    sys.stdout.write(run.stdout)
    faults = vm_faults(run.stderr)
    if faults or run.returncode != 0:
        print(run.stderr[-4000:])
        print(f"exit code {run.returncode}; the VM reported {len(faults)} JNI faults: {faults[:5]}")
        sys.exit(1)
