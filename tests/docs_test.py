#!/usr/bin/env python3
"""Runs the examples in the documentation against the built programs.

    docs_test.py [--ci-script FILE] [--emulator=COMMAND [--newer-cpu-probe=PROGRAM:SIGNAL]] [--windows]
                 BINDIR... -- DOCUMENT...

In a markdown document: every ```console block, and every row of a table
headed | message | cause | for example |.  In a manual page: every literal
block of the EXAMPLES section.  A console example is a line starting with
'$ ' followed by what the terminal shows, standard output and standard error
as they come; a table row's command must fail with status 1, write nothing
to standard output and exactly the message and a line feed to standard
error.  Each block runs in an empty folder of its own, with BINDIR first on
PATH and the "C" locale; a difference of one byte fails.

With --emulator, the programs run through that command (qemu-user and its
options, or wine64), as programs built for another system must.  With
--newer-cpu-probe, PROGRAM, run the same way, must die of SIGNAL (ILL,
FPE): it runs an instruction the emulated CPU lacks, so the examples are
known to run on that CPU, not on one more generous, nor without the
emulator on a machine that runs foreign programs by itself.  With
--windows, the rows of a | message on Windows | cause | for example | table
say what Windows' C runtime prints for the same commands.

With --ci-script, the packages a markdown document's set-up line installs
must be those the CI script installs, and its test command the one the
script runs.
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile


def run(command, folder, environment, **streams):
    return subprocess.run(["bash", "-c", command], cwd=folder, env=environment, timeout=60, **streams)


def console_blocks_of_markdown(text):
    """Each ```console block, as its lines."""
    return [block.split("\n") for block in re.findall(r"^```console\n(.*?)^```$", text, re.S | re.M)]


def unescape_roff(line):
    """The few escapes a literal block of ours may hold, and no others."""
    escapes = {r"\e": "\\", r"\&": "", r"\-": "-", r"\(aq": "'", r"\(dq": '"'}
    pattern = re.compile(r"\\(?:\(..|.)")

    def replace(match):
        if match.group(0) not in escapes:
            raise ValueError(f"unsupported roff escape {match.group(0)} in: {line}")
        return escapes[match.group(0)]

    return pattern.sub(replace, line)


def console_blocks_of_manual(text):
    """Each literal block of the EXAMPLES section that shows commands."""
    section = re.search(r"^\.Sh EXAMPLES\n(.*?)(?=^\.Sh )", text, re.S | re.M)
    if section is None:
        return []
    blocks = re.findall(r"^\.Bd -literal[^\n]*\n(.*?)^\.Ed$", section.group(1), re.S | re.M)
    return [[unescape_roff(line) for line in block.split("\n")] for block in blocks if block.startswith("$ ")]


def check_console_block(lines, environment, where):
    """Runs the commands of one block in order; returns the failures."""
    failures = []
    steps = []  # (command, lines it shows)
    for line in lines:
        if line.startswith("$ "):
            steps.append((line[2:], []))
        elif steps:
            steps[-1][1].append(line)
        elif line:
            failures.append(f"{where}: output before any command: {line}")
    with tempfile.TemporaryDirectory() as folder:
        for command, shown in steps:
            while shown and shown[-1] == "":
                shown.pop()
            expected = "".join(line + "\n" for line in shown)
            # Both streams into one pipe, in the order they are written, as a terminal shows them.
            ran = run(command, folder, environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            actual = ran.stdout.decode()
            if actual != expected:
                failures.append(f"{where}: $ {command}\n  expected: {expected!r}\n  actual:   {actual!r}")
    return failures


def diagnostics_rows(text, windows=False):
    """(message, command) of each row of each | message | cause | for example | table.

    A row must have exactly three cells: a command holding a pipe would need
    it escaped as \\|, which the raw file shows and a terminal does not take.
    Such a row is given with the command None.  With `windows`, a row of a
    | message on Windows | cause | for example | table takes the place of the
    row with the same command.
    """
    rows = table_rows(text, "message")
    if windows:
        instead = {command: message for message, command in table_rows(text, "message on Windows")}
        rows = [(instead.get(command, message), command) for message, command in rows]
    return rows


def table_rows(text, heading):
    rows = []
    for table in re.findall(r"^\| " + re.escape(heading) + r" \| cause \| for example \|\n\|[-| ]+\|\n((?:\|.*\|\n)+)",
                            text, re.M):
        for row in table.splitlines():
            cells = [cell.strip() for cell in row.split("|")[1:-1]]
            if len(cells) != 3:
                rows.append((row, None))
            else:
                rows.append((cells[0].strip("`"), cells[2].strip("`")))
    return rows


def check_diagnostic(message, command, environment, where):
    if command is None:
        return [f"{where}: not three cells (a pipe in a command cannot be pasted as shown): {message}"]
    with tempfile.TemporaryDirectory() as folder:
        ran = run(command, folder, environment, capture_output=True)
    actual = (ran.returncode, ran.stdout.decode(), ran.stderr.decode())
    expected = (1, "", message + "\n")
    if actual != expected:
        return [f"{where}: {command}\n  expected status, output, error: {expected!r}\n  actual: {actual!r}"]
    return []


def check_ci_script(readme, script, where):
    """The README's set-up line and test command against what CI runs."""
    lines = open(script, encoding="utf-8").read().replace("\\\n", " ").splitlines()
    installed = next((line.split()[1:] for line in lines if line.startswith(".ci/install-missing ")), [])
    tested = [line for line in lines if line.startswith("cmake --workflow")]
    setup = re.search(r"^(?:for a in ([^;]*); do dpkg --add-architecture \"\$a\"; done && )?"
                      r"apt-get update && apt-get install -y --no-install-recommends (.*)$", readme, re.M)
    failures = []
    if setup is None or sorted(setup.group(2).split()) != sorted(installed):
        failures.append(f"{where}: the set-up line does not install what {script} installs: {' '.join(installed)}")
    else:
        added = set((setup.group(1) or "").split())
        foreign = {package.split(":", 1)[1] for package in installed if ":" in package}
        if added != foreign:
            failures.append(f"{where}: the set-up line adds the architectures {sorted(added)}, "
                            f"but the packages are for {sorted(foreign)}")
    if len(tested) != 1 or not re.search(r"^" + re.escape(tested[0]) + r"$", readme, re.M):
        failures.append(f"{where}: the test command is not the one {script} runs: {tested}")
    return failures


def emulated_bindir(bindir, emulator, folder):
    """A folder of scripts that run each program of `bindir` through `emulator`,
    by the name the documents use (without Windows' .exe)."""
    for name in sorted(os.listdir(bindir)):
        program = os.path.join(bindir, name)
        if os.path.isfile(program) and (os.access(program, os.X_OK) or name.endswith(".exe")):
            wrapper = os.path.join(folder, name.removesuffix(".exe"))
            with open(wrapper, "w", encoding="utf-8") as script:
                script.write(f'#!/bin/sh\nexec {emulator} {shlex.quote(program)} "$@"\n')
            os.chmod(wrapper, 0o755)
    return folder


def check_newer_cpu_probe(probe, signal_name, emulator, folder):
    """Runs the probe as the examples run the programs; returns the failures."""
    wrapper = os.path.join(folder, "newer-cpu-probe")
    with open(wrapper, "w", encoding="utf-8") as script:
        script.write(f'#!/bin/sh\nexec {emulator} {shlex.quote(probe)} "$@"\n')
    os.chmod(wrapper, 0o755)
    number = signal.Signals["SIG" + signal_name].value
    ran = subprocess.run([wrapper], stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    # bash reports a death by a signal as 128 + its number.
    if ran.returncode in (-number, 128 + number):
        return []
    return [f"{probe} did not die of SIG{signal_name} (status {ran.returncode}): "
            f"the examples do not run on the least CPU"]


def main(arguments):
    ci_script = None
    emulator = ""
    windows = False
    probe = None
    while arguments[:1] and arguments[0].startswith("--") and arguments[0] != "--":
        if arguments[0] == "--ci-script":
            ci_script, arguments = arguments[1], arguments[2:]
        elif arguments[0].startswith("--emulator="):
            emulator, arguments = arguments[0].split("=", 1)[1].strip(), arguments[1:]
        elif arguments[0].startswith("--newer-cpu-probe="):
            probe, arguments = arguments[0].split("=", 1)[1].rsplit(":", 1), arguments[1:]
        elif arguments[0] == "--windows":
            windows, arguments = True, arguments[1:]
        else:
            sys.exit(__doc__)
    if "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    bindirs = [os.path.abspath(folder) for folder in arguments[:split]]
    documents = arguments[split + 1:]
    with tempfile.TemporaryDirectory() as wrappers:
        failures = []
        if emulator:
            bindirs = [emulated_bindir(bindir, emulator, wrappers) for bindir in bindirs]
            if probe:
                failures = check_newer_cpu_probe(*probe, emulator, wrappers)
        return check_documents(documents, bindirs, ci_script, windows, failures)


def check_documents(documents, bindirs, ci_script, windows, failures):
    environment = {"PATH": os.pathsep.join(bindirs + ["/usr/bin", "/bin"]), "LC_ALL": "C", "HOME": "/nonexistent"}

    examples = 0
    for document in documents:
        text = open(document, encoding="utf-8").read()
        name = os.path.basename(document)
        if document.endswith(".md"):
            blocks = console_blocks_of_markdown(text)
            rows = diagnostics_rows(text, windows)
            if ci_script:
                failures += check_ci_script(text, ci_script, name)
        else:
            blocks = console_blocks_of_manual(text)
            rows = []
        if not blocks and not rows:
            failures.append(f"{name}: no examples found")
        for number, block in enumerate(blocks, 1):
            failures += check_console_block(block, environment, f"{name}, example {number}")
        for message, command in rows:
            failures += check_diagnostic(message, command, environment, f"{name}, diagnostics table")
        examples += len(blocks) + len(rows)

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{examples} examples, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
