#!/usr/bin/env python3
"""velmoria-stats against paths, signals and full disks a tester aims at it: a checkpoint path
that is no file of its own, a link planted where its temporary file would go, SIGHUP and a
closed progress pipe, a stop while a slow reader holds the list back, and reports written to
a file that fills up. Every wait is for an event (a file, a line, the program's end); the
timeouts only keep a broken program from hanging the suite.

usage: paths_and_signals_test.py STATS WORK"""
import json
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import time

STATS, WORK = sys.argv[1:3]
# Longer than any test waits for: only a signal or a refusal ends such a run.
ENDLESS = ["--seed", "1", "--deals", "4294967296", "--player", "greedy", "--threads", "2"]
SAFETY_SECONDS = 120


def fail(message):
    sys.exit(f"paths_and_signals_test: {message}")


def finish(process, awaited):
    try:
        out, err = process.communicate(timeout=SAFETY_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        fail(f"velmoria-stats did not end: {awaited}")
    return out, err, process.returncode


def fresh(name):
    path = os.path.join(WORK, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def wait_for_file(path, process, before=None):
    """Waits until `path` exists with another modification time than `before`."""
    while True:
        try:
            if os.stat(path).st_mtime_ns != before:
                return
        except FileNotFoundError:
            pass
        if process.poll() is not None:
            fail(f"velmoria-stats ended (status {process.returncode}) before writing {path}")
        # How often the file is looked at, not a wait for time: the loop ends with the file or
        # with the program, whichever comes.
        time.sleep(0.01)


def check_checkpoint_paths():
    """A checkpoint path that is not a regular file of the tool's own is refused at once, in one
    line with status 1, and left as it was; so is a folder that does not exist."""
    work = fresh("paths")
    device = os.path.join(work, "null")
    os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 3))
    fifo = os.path.join(work, "fifo")
    os.mkfifo(fifo)
    target = os.path.join(work, "target")
    with open(target, "w", encoding="utf-8") as file:
        file.write("someone else's file\n")
    link = os.path.join(work, "link")
    os.symlink(target, link)
    folder = os.path.join(work, "folder")
    os.mkdir(folder)
    missing = os.path.join(work, "missing", "run.checkpoint")
    cases = [
        ("a null device", ["--checkpoint", device], device, "not a regular file"),
        ("a FIFO", ["--checkpoint", fifo], fifo, "not a regular file"),
        ("a FIFO to resume from", ["--resume", fifo], fifo, "not a regular file"),
        ("a symbolic link", ["--checkpoint", link], link, "a symbolic link"),
        ("a folder", ["--checkpoint", folder], folder, "Is a directory"),
        ("a missing folder", ["--checkpoint", missing], missing, "No such file or directory"),
    ]
    for what, options, path, reason in cases:
        before = os.lstat(path) if os.path.lexists(path) else None
        process = subprocess.Popen([STATS, *ENDLESS, *options, "--checkpoint-seconds", "2"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out, err, status = finish(process, f"the refusal of {what}")
        wanted = f"velmoria-stats: cannot write the checkpoint '{path}': {reason}"
        if status != 1 or out or err.count("\n") != 1 or not err.startswith(wanted):
            fail(f"{what}: status {status}, output {out!r}, error {err!r}; wants 1 and {wanted!r}")
        after = os.lstat(path) if os.path.lexists(path) else None
        if (before and after) and (before.st_mode, before.st_ino) != (after.st_mode, after.st_ino):
            fail(f"{what}: the path was replaced")
        if before is None and after is not None:
            fail(f"{what}: something was made at {path}")
    with open(target, encoding="utf-8") as file:
        if file.read() != "someone else's file\n":
            fail("the symbolic link's target was written")
    if os.listdir(folder) or sorted(os.listdir(work)) != sorted(
            ["null", "fifo", "target", "link", "folder"]):
        fail(f"files were left behind: {os.listdir(work)}, {os.listdir(folder)}")


def check_planted_link():
    """A link planted under the name a process of this number once gave its temporary file
    does not aim the checkpoint at another file."""
    work = fresh("planted")
    checkpoint = os.path.join(work, "run.checkpoint")
    victim = os.path.join(work, "victim")
    with open(victim, "w", encoding="utf-8") as file:
        file.write("kept\n")
    process = subprocess.Popen([STATS, *ENDLESS, "--checkpoint", checkpoint,
                                "--checkpoint-seconds", "1", "--json"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for name in (f"run.checkpoint.{process.pid}.partial", f"run.checkpoint.{process.pid}.part"):
        os.symlink(victim, os.path.join(work, name))
    wait_for_file(checkpoint, process)
    process.send_signal(signal.SIGTERM)
    out, err, status = finish(process, "the end after SIGTERM")
    with open(victim, encoding="utf-8") as file:
        if file.read() != "kept\n":
            fail("a planted link aimed the checkpoint at another file")
    left = [name for name in os.listdir(work) if name.endswith(".part") and
            not os.path.islink(os.path.join(work, name))]
    if status != 143 or left:
        fail(f"planted links: status {status}, left {left}\n{err}")


def check_hangup():
    """SIGHUP stops a run as SIGTERM does: the checkpoint, the partial report, status 129."""
    work = fresh("hangup")
    checkpoint = os.path.join(work, "run.checkpoint")
    process = subprocess.Popen([STATS, *ENDLESS, "--checkpoint", checkpoint,
                                "--checkpoint-seconds", "1", "--json"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    wait_for_file(checkpoint, process)
    process.send_signal(signal.SIGHUP)
    out, err, status = finish(process, "the end after SIGHUP")
    if status != 129 or "stopped by SIGHUP" not in err:
        fail(f"SIGHUP: status {status}\n{err}")
    report = json.loads(out)
    with open(checkpoint, encoding="utf-8") as file:
        kept = json.load(file)["deals"]
    if report["partial"]["signal"] != "SIGHUP" or kept != report["deals"]:
        fail(f"SIGHUP: the checkpoint holds {kept} deals, the report {out[:200]}")


def check_closed_progress():
    """The progress going into a pipe whose reader has gone does not end the run."""
    work = fresh("progress")
    checkpoint = os.path.join(work, "run.checkpoint")
    process = subprocess.Popen([STATS, *ENDLESS, "--checkpoint", checkpoint,
                                "--checkpoint-seconds", "1", "--json", "--progress"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    process.stderr.readline()
    process.stderr.close()
    # Two checkpoints a second apart: the progress, four times a second, was written between.
    wait_for_file(checkpoint, process)
    wait_for_file(checkpoint, process, os.stat(checkpoint).st_mtime_ns)
    process.send_signal(signal.SIGTERM)
    try:
        out = process.stdout.read()
        status = process.wait(timeout=SAFETY_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("velmoria-stats did not end after SIGTERM with its progress pipe closed")
    if status != 143 or json.loads(out)["partial"]["signal"] != "SIGTERM":
        fail(f"a closed progress pipe: status {status}, output {out[:200]!r}")


def check_stop_with_slow_reader():
    """SIGINT while a reader that reads nothing more holds the list back: the run ends at once,
    and says which seeds went out, each line whole."""
    process = subprocess.Popen([STATS, *ENDLESS, "--list"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    first = process.stdout.readline()
    process.send_signal(signal.SIGINT)
    try:
        status = process.wait(timeout=SAFETY_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("SIGINT did not end a list whose reader reads no more")
    rest = process.stdout.read()
    err = process.stderr.read().decode()
    lines = (first + rest).decode().split("\n")
    if status != 130 or lines[-1] != "":
        fail(f"a list held back: status {status}, ends {lines[-1][-80:]!r}\n{err}")
    seeds = [json.loads(line)["seed"] for line in lines[:-1]]
    wanted = f"seeds 1 ... {len(seeds)} listed"
    if seeds != list(range(1, len(seeds) + 1)) or wanted not in err:
        fail(f"a list held back: {len(seeds)} lines, wants {wanted!r} in\n{err}")


def limited(size):
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


def check_full_file():
    """A report written to a file that fills up (a limit on file sizes) is whole or absent:
    a report is taken back, a list ends after its last whole line."""
    work = fresh("full")
    cases = [
        ("--json", ["--deals", "40", "--player", "greedy", "--json"], 512),
        ("the text report", ["--deals", "40", "--player", "greedy"], 700),
        ("--list", ["--deals", "400", "--player", "greedy", "--list"], 5000),
    ]
    for what, options, size in cases:
        path = os.path.join(work, "out")
        with open(path, "wb") as out:
            done = subprocess.run([STATS, "--seed", "1", *options], stdout=out,
                                  stderr=subprocess.PIPE, text=True, preexec_fn=limited(size),
                                  check=False)
        with open(path, "rb") as file:
            written = file.read()
        if done.returncode != 1 or "File too large" not in done.stderr:
            fail(f"{what} past the limit: status {done.returncode}\n{done.stderr}")
        if what == "--list":
            if not written.endswith(b"\n") or len(written) > size:
                fail(f"--list past the limit ends {written[-60:]!r}")
            for line in written.decode().splitlines():
                json.loads(line)
        elif written:
            fail(f"{what} past the limit left {len(written)} bytes of a report")


def check_full_disk():
    """A list into a disk that fills up (a small tmpfs, where the test may mount one) ends after
    its last whole line, and says why it stopped."""
    disk = fresh("disk")
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                      capture_output=True, check=False).returncode != 0:
        print("paths_and_signals_test: no tmpfs could be mounted; the full disk is left to "
              "the limit on file sizes above")
        return
    try:
        path = os.path.join(disk, "list")
        with open(path, "wb") as out:
            done = subprocess.run([STATS, "--seed", "1", "--deals", "2000", "--player", "greedy",
                                   "--list"], stdout=out, stderr=subprocess.PIPE, text=True,
                                  check=False, timeout=SAFETY_SECONDS)
        with open(path, "rb") as file:
            written = file.read()
        if done.returncode != 1 or "No space left on device" not in done.stderr \
                or not written.endswith(b"\n"):
            fail(f"--list into a full disk: status {done.returncode}, ends {written[-60:]!r}\n"
                 f"{done.stderr}")
        for line in written.decode().splitlines():
            json.loads(line)
    finally:
        subprocess.run(["umount", disk], check=False)


def check_quoted_names():
    """A file's name in a message of --merge, --resume or --checkpoint is quoted escaped: an
    escape sequence or a line break in it reaches the terminal as text, on one line."""
    work = fresh("names")
    hostile = os.path.join(work, "a\x1b[2J\nb")
    with open(hostile, "w", encoding="utf-8") as file:
        file.write("{}")
    shown = hostile.replace("\x1b", "\\x1B").replace("\n", "\\n")
    small = ["--seed", "1", "--deals", "10", "--player", "greedy"]
    cases = [
        ("--merge", ["--merge", hostile], f"'{shown}': not a velmoria-stats report"),
        ("--resume", [*small, "--resume", hostile], f"'{shown}': not a velmoria-stats report"),
        ("--checkpoint", [*small, "--checkpoint", os.path.join(hostile, "x")],
         f"cannot write the checkpoint '{shown}/x': Not a directory"),
    ]
    for what, options, wanted in cases:
        done = subprocess.run([STATS, *options], capture_output=True, text=True, check=False,
                              timeout=SAFETY_SECONDS)
        if done.returncode != 1 or done.stderr.count("\n") != 1 or "\x1b" in done.stderr \
                or wanted not in done.stderr:
            fail(f"{what} of a hostile name: status {done.returncode}, {done.stderr!r}; "
                 f"wants one line with {wanted!r}")


def main():
    os.makedirs(WORK, exist_ok=True)
    check_checkpoint_paths()
    check_planted_link()
    check_hangup()
    check_closed_progress()
    check_stop_with_slow_reader()
    check_full_file()
    check_full_disk()
    check_quoted_names()


main()
