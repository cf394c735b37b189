#!/usr/bin/env python3
"""Builds the fixture under the tree's link rules: the target with a whole
link line links, and each target that leaves out a library it needs fails."""
import subprocess
import sys
import tempfile

source_dir, compiler = sys.argv[1], sys.argv[2]
extra_flags = sys.argv[3] if len(sys.argv) > 3 else ""

CASES = [("complete", True), ("incomplete", False), ("program", False)]


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


with tempfile.TemporaryDirectory() as build:
    configure = run("cmake", "-S", f"{source_dir}/tests/link/fixture", "-B", build,
                    f"-DOVT_SOURCE_DIR={source_dir}", f"-DCMAKE_CXX_COMPILER={compiler}",
                    f"-DCMAKE_CXX_FLAGS={extra_flags}", f"-DCMAKE_EXE_LINKER_FLAGS={extra_flags}",
                    f"-DCMAKE_SHARED_LINKER_FLAGS={extra_flags}",
                    f"-DOVT_SANITIZE={'ON' if extra_flags else 'OFF'}")
    if configure.returncode != 0:
        sys.exit(f"fixture does not configure:\n{configure.stdout}{configure.stderr}")
    failures = []
    for target, should_link in CASES:
        result = run("cmake", "--build", build, "--target", target)
        linked = result.returncode == 0
        if linked != should_link:
            failures.append(f"{target}: expected {'a link' if should_link else 'a link error'}, "
                            f"got {'a link' if linked else 'an error'}\n{result.stdout}")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(CASES)} fixture targets linked as expected")
