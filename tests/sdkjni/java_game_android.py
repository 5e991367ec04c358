#!/usr/bin/env python3
"""The Java glue shipped in the APK (java/game) builds alone at Java 8's language and library level,
against the SDK's listener interfaces only (taken from the stand-in's VelkraBridge, without the
stand-in behind it), and uses only what Android 7 (API 24) has: every class and member its
compiled classes refer to is checked, so a fully qualified use counts as much as an import.

usage: java_game_android.py JAVAC JAVAP REPOSITORY"""
import pathlib
import re
import subprocess
import sys
import tempfile

javac, javap, repo = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
failures = []

# Packages of the Java library that API 24 has whole (those the glue may grow into), and what is
# missing from it inside them or came later: Cleaner (API 33), java.time and java.nio.file (26),
# the collection factories of Java 9+ (API 30).
ALLOWED = re.compile(r"^(com/twofold/|com/velkra/sdk/|java/lang/|java/util/|java/io/)")
FORBIDDEN_CLASSES = re.compile(r"^(java/lang/ref/Cleaner|java/time/|java/nio/file/|java/lang/StackWalker|java/lang/ProcessHandle)")
FORBIDDEN_MEMBERS = re.compile(r"^java/util/(List|Set|Map)\.(of|copyOf|ofEntries|entry)$")


def sdk_interfaces():
    """The stand-in's VelkraBridge cut down to its nested interfaces: what the real SDK provides."""
    source = (repo / "java/standin/com/velkra/sdk/VelkraBridge.java").read_text()
    interfaces = re.findall(r"^    public interface \w+ \{.*?^    \}$", source, re.S | re.M)
    if not interfaces:
        failures.append("no listener interfaces found in the stand-in's VelkraBridge.java")
    return "package com.velkra.sdk;\n\npublic final class VelkraBridge {\n" + "\n\n".join(interfaces) + "\n}\n"


def referenced(classes):
    """Classes and members named in the constant pools of the compiled classes."""
    out = subprocess.run([javap, "-v", "-p", *map(str, classes)], capture_output=True, text=True, check=True).stdout
    names = set()
    for kind, name in re.findall(r"= (Class|Methodref|InterfaceMethodref|Fieldref)\s+\S+\s+// (\S+)", out):
        if kind == "Class":
            names.add(name.strip('"'))
        else:
            owner, member = name.split(":")[0].rsplit(".", 1)
            names.update({owner, f"{owner}.{member}"})
    # Descriptors name their argument and result classes.
    names |= set(re.findall(r"(?<=[\s(\[);:])L([\w/$]+);", out))
    return {re.sub(r"^\[+L?|;$", "", n) for n in names if not re.fullmatch(r"\[+[ZBCSIJFD]", n)}


with tempfile.TemporaryDirectory() as scratch:
    scratch = pathlib.Path(scratch)
    stub = scratch / "sdk" / "com" / "velkra" / "sdk" / "VelkraBridge.java"
    stub.parent.mkdir(parents=True)
    stub.write_text(sdk_interfaces())
    sources = sorted((repo / "java" / "game").rglob("*.java"))
    build = subprocess.run([javac, "--release", "8", "-Xlint:all,-options", "-Werror", "-implicit:none",
                            "-d", str(scratch / "classes"), "-sourcepath", str(scratch / "sdk"), *map(str, sources)],
                           capture_output=True, text=True)
    if build.returncode != 0:
        failures.append("javac --release 8 failed:\n" + build.stdout + build.stderr)
    else:
        classes = sorted((scratch / "classes").rglob("*.class"))
        if not any(c.name == "NativeListener.class" for c in classes):
            failures.append("NativeListener.class was not built")
        for name in sorted(referenced(classes)):
            owner = name.split(".")[0]
            if FORBIDDEN_CLASSES.match(owner) or FORBIDDEN_MEMBERS.match(name):
                failures.append(f"uses {name}, which Android 7 does not have")
            elif not ALLOWED.match(owner):
                failures.append(f"uses {name}, outside the packages known on Android 7")
        print(f"{len(sources)} sources, {len(classes)} classes built at --release 8")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
