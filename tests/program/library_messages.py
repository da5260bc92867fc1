#!/usr/bin/env python3
"""Starts the built program as a user does, on an installation that makes a library speak to the user,
and passes when the user sees a message box and nothing goes to standard error.

    library_messages.py <program> <case>

Cases:
  settings  a read-only installation whose per-user store cannot be written either: the start count
            that every start saves finds no place ("a setting no place took")
  texts     the text database Daten/Language.mdb replaced by damaged bytes
  database  the materials database replaced by damaged bytes

Runs on the X server that with-x-server.sh started (DISPLAY), with its window manager, and looks for
a dialog window of the program's own process with xwininfo and xprop. The program file is copied into
a folder of its own (its folder is the installation); the built sample databases and text files are
copied beside it.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# A sanitized start on a busy machine takes seconds; the box comes right after.
BOX_WAIT_SECONDS = 90
DAMAGED = b"This is not a database file.\n" * 200


def lay_out_installation(program: Path, folder: Path, damaged: str | None) -> Path:
    """Copies the program and its files into `folder`; returns the installed program file."""
    built = program.resolve().parent
    (folder / "Daten").mkdir(parents=True)
    (folder / "Datenbank").mkdir()
    installed = folder / program.name
    shutil.copy2(program, installed)
    for name in ("Daten/Language.mdb", "Daten/print_org.mdb", "GK2007.LG", "Datenbank/Graukant.MDB",
                 "Datenbank/Filter.mdb"):
        shutil.copy2(built / name, folder / name)
    if damaged is not None:
        (folder / damaged).write_bytes(DAMAGED)
    databases = folder / "Datenbank"
    # A start count past the new-edition notice, which would wait for the user first.
    (folder / "velmo2007.ini").write_text(
        f"[Global]\nDBPath={databases}/\nFilterDbPath={databases}/\n[AppStart]\nCount=1000\n")
    return installed


def environment(work: Path, config_home: Path) -> dict[str, str]:
    """Only what the program needs: no setting of the person running the tests leaks in."""
    env = {name: os.environ[name] for name in ("PATH", "DISPLAY", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
           if name in os.environ}
    runtime = work / "runtime"
    runtime.mkdir(mode=0o700)
    env.update({
        "QT_QPA_PLATFORM": "xcb",
        "HOME": str(work / "home"),
        "XDG_CONFIG_HOME": str(config_home),
        "XDG_DATA_HOME": str(work / "data"),
        "XDG_RUNTIME_DIR": str(runtime),
        "LANG": "C.UTF-8",
    })
    (work / "home").mkdir()
    (work / "data").mkdir()
    return env


def as_user_without_override(command: list[str]) -> list[str]:
    """The command as a user whom file modes bind. root keeps its id but loses the capabilities that
    let it write where the modes say no, so the build tree stays readable whoever owns it."""
    if os.geteuid() != 0:
        return command
    return ["setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"] + command


def dialogs_of(pid: int) -> list[tuple[str, str]]:
    """The dialog windows the process has mapped: (window id, title)."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    found = []
    for line in tree.splitlines():
        line = line.strip()
        if not line.startswith("0x") or '"' not in line:
            continue
        window = line.split()[0]
        properties = subprocess.run(["xprop", "-id", window, "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "WM_NAME",
                                     "WM_STATE"], capture_output=True, text=True).stdout
        if f"_NET_WM_PID(CARDINAL) = {pid}\n" not in properties:
            continue
        if "_NET_WM_WINDOW_TYPE_DIALOG" not in properties or "Normal" not in properties:
            continue
        title = line.split('"')[1]
        found.append((window, title))
    return found


def run_case(program: Path, case: str) -> int:
    # Each case: the file damaged, and the title of the box that tells the user (the program's, the
    # library that failed, the error window's).
    cases = {
        "settings": (None, "Graukant 2007"),
        "texts": ("Daten/Language.mdb", "OrvikCommonVers5"),
        "database": ("Datenbank/Graukant.MDB", "Graukant 2007 - Error"),
    }
    if case not in cases:
        print(f"unknown case '{case}'", file=sys.stderr)
        return 2
    damaged, title = cases[case]
    work = Path(tempfile.mkdtemp(prefix="gk-program-"))
    process = None
    try:
        folder = work / "install"
        installed = lay_out_installation(program, folder, damaged)
        config_home = work / "config"
        command = [str(installed)]
        if case == "settings":
            # The per-user store cannot be made: a file stands where its folder would be.
            config_home.write_text("not a folder\n")
            folder.chmod(0o555)
            command = as_user_without_override(command)
        env = environment(work, config_home)
        stderr_file = work / "stderr.txt"
        with open(stderr_file, "wb") as stderr, open(work / "stdout.txt", "wb") as stdout:
            process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                       cwd=work, start_new_session=True)
        boxes = []
        deadline = time.monotonic() + BOX_WAIT_SECONDS
        while not boxes and process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.5)
            boxes = dialogs_of(process.pid)
        # What the program writes while it shows the box has reached the file by now.
        time.sleep(1.0)
        ended = process.poll()
        errors = stderr_file.read_text(errors="replace")
        ok = True
        shown = "; ".join(f"'{t}' ({w})" for w, t in boxes)
        if any(t == title for _, t in boxes):
            print(f"{case}: the program shows its box: {shown}")
        elif boxes:
            print(f"FAIL {case}: the program shows {shown}, not the box '{title}'")
            ok = False
        else:
            print(f"FAIL {case}: no box " + (f"(the program ended with {ended})" if ended is not None
                                              else f"within {BOX_WAIT_SECONDS} s"))
            ok = False
        if errors:
            print(f"FAIL {case}: the program wrote to standard error:\n{errors}")
            ok = False
        return 0 if ok else 1
    finally:
        if process is not None and process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        # A folder made read-only for the case is removed with the rest.
        if (work / "install").exists():
            (work / "install").chmod(0o755)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run_case(Path(sys.argv[1]), sys.argv[2]))
