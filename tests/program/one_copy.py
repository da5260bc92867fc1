#!/usr/bin/env python3
"""Fails when a variable of the project with static storage is defined in more than one module of
the built program: the executable and the project's shared libraries it loads.

A static library linked into two modules gives each of its variables two homes; which one a call
reaches then depends on link options, and state the program sets in one (the message notifier, the
INI cache, the lock bookkeeping) is missed by the other.

    one_copy.py <program> [<module> ...]

The modules checked are the program, the modules named, and every shared library the program loads
from the program's own folder.
"""

import re
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

# The sections whose variables the program can change: constants (read-only data, and data that is
# read-only once relocated) cannot drift apart, whatever module holds them.
WRITABLE_SECTIONS = re.compile(r"^\.(bss|data|tbss|tdata)(\.|$)")
READ_ONLY_SECTIONS = re.compile(r"^\.data\.rel\.ro")

# What the toolchain, the runtimes and the sanitizers define in every module.
FOREIGN = re.compile(
    r"^(std::|__gnu_cxx::|__cxxabiv1::|guard variable for |vtable for |VTT for |construction vtable "
    r"|typeinfo for |typeinfo name for |DW\.ref\.|__|_GLOBAL_|_DYNAMIC|_edata|_end|_fini|_init|\.|completed\.|"
    r"data_start|_IO_stdin_used|qt_|Q[A-Z]\w*(<.*>)?::|QtPrivate::)")


def loaded_modules(program: Path) -> list[Path]:
    """The program and the shared libraries it loads from its own folder."""
    folder = program.resolve().parent
    output = subprocess.run(["ldd", str(program)], check=True, capture_output=True, text=True).stdout
    modules = [program]
    for line in output.splitlines():
        match = re.search(r"=>\s+(\S+)\s+\(", line)
        if match and Path(match.group(1)).resolve().parent == folder:
            modules.append(Path(match.group(1)))
    return modules


def variables(module: Path) -> set[str]:
    """The demangled names of the writable variables the module defines itself."""
    output = subprocess.run(["nm", "-C", "--defined-only", "--format=sysv", str(module)], check=True,
                            capture_output=True, text=True).stdout
    names = set()
    for line in output.splitlines():
        fields = [field.strip() for field in line.split("|")]
        if len(fields) != 7 or fields[3] != "OBJECT":
            continue
        name, section = fields[0], fields[6]
        if not WRITABLE_SECTIONS.match(section) or READ_ONLY_SECTIONS.match(section) or FOREIGN.match(name):
            continue
        names.add(name)
    return names


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = Path(sys.argv[1])
    modules = loaded_modules(program) + [Path(extra) for extra in sys.argv[2:]]
    homes: dict[str, list[str]] = defaultdict(list)
    modules = list({module.resolve(): module for module in modules}.values())
    for module in modules:
        for name in variables(module):
            homes[name].append(module.name)
    twice = {name: where for name, where in homes.items() if len(where) > 1}
    print(f"checked {len(modules)} modules: {', '.join(m.name for m in modules)}")
    if not twice:
        print("each variable of the project has one home")
        return 0
    print(f"FAIL: {len(twice)} variables are defined in more than one module:")
    for name in sorted(twice):
        print(f"  {name}: {', '.join(sorted(twice[name]))}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
