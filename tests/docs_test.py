#!/usr/bin/env python3
"""Runs the examples in the documentation against the built programs.

    docs_test.py [--ci-script FILE [--readme-order=SOURCE_DIR]] [--emulator=COMMAND [--newer-cpu-probe=PROGRAM:SIGNAL]]
                 [--windows | --wasi] [--in=FOLDER] [--env=NAME=VALUE]... [--manual-template=FILE]
                 BINDIR... -- DOCUMENT...

In a markdown document: every ```console block, every ```bat block, and
every row of a table headed | message | cause | for example |.  In a manual
page: every literal block of the EXAMPLES section that shows commands.  A
console block is lines starting with '$ ' (a bat block or a manual's cmd
block 'C:\\> '), each followed by what the terminal shows, standard output
and standard error as they come; a table row's command must fail with
status 1, write nothing to standard output and exactly the message and a
line feed to standard error.  Each block runs in an empty folder of its
own (with --in, a copy of FOLDER), with BINDIR first on PATH, the "C"
locale and each --env variable; a difference of one byte fails, named by
the document's path in the tree and the line of the command (for the
manual, the line of --manual-template, the file it is made from).  In a
markdown document, each phrase of the prose that names the right bound
("from 0 to N", "divides N", "N³ / 3", ...) must name the one the
programs' headers state.

With --emulator, the programs run through that command (qemu-user and its
options, wine64, or Node.js with the WASI launcher), as programs built for
another system must, by the names the documents use (without .exe or
.wasm).  With
--newer-cpu-probe, PROGRAM, run the same way, must die of SIGNAL (ILL,
FPE): it runs an instruction the emulated CPU lacks, so the examples are
known to run on that CPU, not on one more generous, nor without the
emulator on a machine that runs foreign programs by itself.

With --windows, the cmd blocks run too, as one batch file each in Wine's
cmd (the emulator then being Wine); cmd begins each prompt on a line of its
own, so a block's output is compared without line ends at its end.  Rows of
the message table whose message ends in the system's words for an error are
left out: those words are Windows' own there.  Without --windows, cmd
blocks are left out.  With --wasi, those rows are left out too: the words
are then wasi-libc's for the error the WASI runtime reports, which need not
be the error Linux reports.

The manual's DIAGNOSTICS are checked both ways: every message the programs
give for inputs that hold no width, an unreadable one, one out of range and
one not allowed (and, where the system's words are Linux's, for an input
that is a folder and an output that is full) must be an item there, and
every item must be given by one of them.  Every row of a table headed
| message on Windows | when | Windows' error | must be one of those
messages; the words after its colon are Windows' own, which Wine does not
share, so only Windows can check them.

With --ci-script, the packages a markdown document's set-up lines install
must be those the CI script installs, or some of them, the script must
install nothing else, and the README's test command must be the one the
script runs.  With --readme-order too, the README's commands are run in the
order a newcomer pastes them, in a copy of SOURCE_DIR: the command that
builds and runs a program, then, for each workflow of the test command,
its configure step, which must find tests to run (and, for the workflow
that builds every target, this machine's target configured as it would).
"""
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile

from reference_area import loop_area, right_bound
import shown_commands


# A command still running after this long is taken to hang: half the time
# the build gives the whole test (CMakeLists.txt), so that the command that
# hung is named before the test is stopped; run by hand, no limit.
HANG_SECONDS = int(os.environ["STRIPSUM_HANG_SECONDS"]) // 2 if "STRIPSUM_HANG_SECONDS" in os.environ else None


def run(arguments, folder, environment, merged=False):
    """Runs a command; returns its status and what it wrote to standard output
    and standard error (with `merged`, both in the output, in order).

    The streams go to files, not pipes: a program may leave helpers behind
    that hold them open (Wine's services do), and a pipe would not end until
    they do.
    """
    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as error:
        try:
            status = subprocess.run(arguments, cwd=folder, env=environment, stdin=subprocess.DEVNULL, stdout=output,
                                    stderr=output if merged else error, timeout=HANG_SECONDS).returncode
            hung = ""
        except subprocess.TimeoutExpired:
            status, hung = None, f"\n[stopped: still running after {HANG_SECONDS} s, so taken to hang]\n"
        output.seek(0)
        error.seek(0)
        return status, output.read().decode(errors="replace") + hung, error.read().decode(errors="replace")


# The README's command that runs every test.
TEST_COMMAND = re.compile(r"^tests/workflows\.sh\b.*$", re.M)

SHELL_PROMPT = "$ "
CMD_PROMPT = "C:\\> "


def line_number(text, offset):
    return text.count("\n", 0, offset) + 1


def console_blocks_of_markdown(text):
    """Each ```console and ```bat block, as its prompt, its lines and the number of its first line."""
    return [(SHELL_PROMPT if match.group(1) == "console" else CMD_PROMPT, match.group(2).split("\n"),
             line_number(text, match.start(2)))
            for match in re.finditer(r"^```(console|bat)\n(.*?)^```$", text, re.S | re.M)]


def unescape_roff(line):
    """The few escapes a literal block of ours may hold, and no others."""
    escapes = {r"\e": "\\", r"\&": "", r"\-": "-", r"\(aq": "'", r"\(dq": '"'}
    pattern = re.compile(r"\\(?:\(..|.)")

    def replace(match):
        if match.group(0) not in escapes:
            raise ValueError(f"unsupported roff escape {match.group(0)} in: {line}")
        return escapes[match.group(0)]

    return pattern.sub(replace, line)


def console_blocks_of_manual(text, template=None):
    """Each literal block of the EXAMPLES section that shows commands, as for
    markdown; the number of its first line is that of the manual's
    template, where the line is found there."""
    section = re.search(r"^\.Sh EXAMPLES\n(.*?)(?=^\.Sh )", text, re.S | re.M)
    if section is None:
        return []
    template_lines = template.split("\n") if template else []
    blocks = []
    for match in re.finditer(r"^\.Bd -literal[^\n]*\n(.*?)^\.Ed$", section.group(1), re.S | re.M):
        raw = match.group(1).split("\n")
        first = line_number(text, section.start(1) + match.start(1))
        found = [number for number, line in enumerate(template_lines, 1) if re.sub(r"^@[a-z]+ ", "", line) == raw[0]]
        blocks.append(([unescape_roff(line) for line in raw], found[0] if found else first))
    return [(prompt, block, first) for block, first in blocks for prompt in (SHELL_PROMPT, CMD_PROMPT)
            if block[0].startswith(prompt)]


def manual_diagnostics(text):
    """{program: [pattern of each message]} from the DIAGNOSTICS section of a manual page.

    Each item shows a message for stripsum; '...' stands for the end each
    program gives its messages about the width, listed before the items, N
    for a width and 'reason' for the system's words.
    """
    section = re.search(r"^\.Sh DIAGNOSTICS\n(.*?)(?=^\.Sh |\Z)", text, re.S | re.M)
    if section is None:
        return {}
    endings = dict(re.findall(r'^\.It Nm (\S+)\n\.Li "(.*)"$', section.group(1), re.M))
    items = re.findall(r'^\.It Li "(.*)"$', section.group(1), re.M)
    patterns = {}
    for program, ending in endings.items():
        patterns[program] = []
        for item in items:
            pattern = re.escape(unescape_roff(item))
            pattern = re.sub(r"^stripsum:", re.escape(program) + ":", pattern)
            pattern = pattern.replace(r";\ \.\.\.", re.escape(ending)).replace(r"\ N\ ", r"\ -?[0-9]+\ ")
            pattern = re.sub(r":\\ reason$", r":\\ .+", pattern)
            patterns[program].append((item, pattern))
    return patterns


# Inputs that make each program say what it says of a width, and, where the
# system's words are Linux's, the ways reading and writing fail.
DIAGNOSED_INPUTS = ("printf ''", "printf x", "printf 99999999999", "printf 0", "printf %s -1")
DIAGNOSED_FAULTS = ("{} < .", "printf 7 | {} > /dev/full")


def check_manual_diagnostics(patterns, environment, own_words, where):
    """Every message the programs give for DIAGNOSED_INPUTS is an item of the
    manual's DIAGNOSTICS, and every item is given by some input."""
    failures = []
    if not patterns:
        return [f"{where}: no DIAGNOSTICS section with the programs' endings and messages"]
    for program, items in patterns.items():
        commands = [f"{given} | {program}" for given in DIAGNOSED_INPUTS]
        if not own_words:
            commands += [fault.format(program) for fault in DIAGNOSED_FAULTS]
        seen = set()
        for command in commands:
            with tempfile.TemporaryDirectory() as folder:
                status, output, error = run(["bash", "-c", command], folder, environment)
            if status != 1:
                continue
            matched = [item for item, pattern in items if re.fullmatch(pattern, error.rstrip("\n"))]
            if not matched:
                failures.append(f"{where}: {command} says {error.rstrip()!r}, which DIAGNOSTICS does not list")
            seen.update(matched)
        for item, _ in items:
            if item not in seen and not (own_words and item.endswith(": reason")):
                failures.append(f"{where}: no input makes {program} say the DIAGNOSTICS item {item!r}")
    return failures


def check_windows_messages(text, patterns, where):
    """The table of messages in Windows' words: each is a message of the manual's DIAGNOSTICS."""
    failures = []
    for message, _ in table_rows(text, "message on Windows", r"when \| Windows' error"):
        if not any(re.fullmatch(pattern, message) for items in patterns.values() for _, pattern in items):
            failures.append(f"{where}: {message!r} is no message of the manual's DIAGNOSTICS")
    return failures


def steps_of(prompt, lines, where):
    """(command, lines it shows) for each command of a block, and the failures."""
    failures = []
    steps = []
    for index, line in enumerate(lines):
        if line.startswith(prompt):
            steps.append((line[len(prompt):], [], index))
        elif steps:
            steps[-1][1].append(line)
        elif line:
            failures.append(f"{where(index)}: output before any command: {line}")
    return steps, failures


# What a block starts in: with --in, a copy of that folder.
START_IN = None


def block_folder(scratch):
    if START_IN is None:
        return scratch
    folder = os.path.join(scratch, os.path.basename(START_IN))
    shutil.copytree(START_IN, folder, symlinks=True)
    return folder


def check_console_block(lines, environment, where):
    """Runs the commands of one shell block in order; returns the failures."""
    steps, failures = steps_of(SHELL_PROMPT, lines, where)
    with tempfile.TemporaryDirectory() as scratch:
        folder = block_folder(scratch)
        for command, shown, index in steps:
            while shown and shown[-1] == "":
                shown.pop()
            expected = "".join(line + "\n" for line in shown)
            # Both streams into one file, in the order they are written, as a terminal shows them.
            _, actual, _ = run(["bash", "-c", command], folder, environment, merged=True)
            if actual != expected:
                failures.append(f"{where(index)}: $ {command}\n  expected: {expected!r}\n  actual:   {actual!r}")
    return failures


def check_cmd_block(lines, environment, cmd, where):
    """Runs the commands of one cmd block as a batch file; returns the failures."""
    steps, failures = steps_of(CMD_PROMPT, lines, where)
    marker = "--- next command ---"
    batch = ["@echo off"]
    for command, _, _ in steps:
        batch += [command, f"echo {marker}"]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "example.bat"), "w", encoding="utf-8", newline="\r\n") as script:
            script.write("\n".join(batch) + "\n")
        _, output, _ = run(cmd + ["/c", "example.bat"], folder, environment, merged=True)
    shown_by_each = output.replace("\r\n", "\n").split(marker + "\n")
    for number, (command, shown, index) in enumerate(steps):
        actual = shown_by_each[number].rstrip("\n") if number < len(shown_by_each) else None
        expected = "\n".join(shown).rstrip("\n")
        if actual != expected:
            failures.append(f"{where(index)}: C:\\> {command}\n  expected: {expected!r}\n  actual:   {actual!r}")
    return failures


def diagnostics_rows(text, own_words=False):
    """(message, command) of each row of each | message | cause | for example | table.

    A row must have exactly three cells: a command holding a pipe would need
    it escaped as \\|, which the raw file shows and a terminal does not take.
    Such a row is given with the command None.  With `own_words`, rows whose
    message ends in the system's words for an error are left out.
    """
    rows = table_rows(text, "message")
    if own_words:
        rows = [(message, command) for message, command in rows
                if not re.search(r": cannot (read standard input|write standard output): ", message)]
    return rows


def table_rows(text, heading, other_headings=r"cause \| for example"):
    rows = []
    for table in re.findall(r"^\| " + re.escape(heading) + r" \| " + other_headings + r" \|\n\|[-| ]+\|\n((?:\|.*\|\n)+)",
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
        actual = run(["bash", "-c", command], folder, environment)
    expected = (1, "", message + "\n")
    if actual != expected:
        return [f"{where}: {command}\n  expected status, output, error: {expected!r}\n  actual: {actual!r}"]
    return []


def check_ci_script(readme, script, where):
    """The README's set-up lines and test command against what CI runs."""
    lines = open(script, encoding="utf-8").read().replace("\\\n", " ").splitlines()
    installs = [line for line in lines if re.search(r"\b(install-missing|apt-get|apt|npm (i|install)|pip3?)\b", line)
                and not line.lstrip().startswith("#")]
    installed = next((line.split()[1:] for line in installs if line.startswith(".ci/install-missing ")), [])
    tested = [line for line in lines if TEST_COMMAND.match(line)]
    setups = re.findall(r"^(?:for a in ([^;]*); do dpkg --add-architecture \"\$a\"; done && )?"
                        r"apt-get update && apt-get install -y --no-install-recommends (.*)$", readme, re.M)
    # The script CI installs with adds the architectures it needs itself.
    setups += [(" ".join(sorted({package.split(":", 1)[1] for package in packages.split() if ":" in package})),
                packages) for packages in re.findall(r"^\.ci/install-missing (.*)$", readme, re.M)]
    failures = []
    if len(installs) != 1:
        failures.append(f"{where}: {script} installs in more than one line, where the README's set-up line is "
                        f"all it may install: {installs}")
    full = [setup for setup in setups if sorted(setup[1].split()) == sorted(installed)]
    if not full:
        failures.append(f"{where}: no set-up line installs what {script} installs: {' '.join(installed)}")
    for architectures, packages in setups:
        if not set(packages.split()) <= set(installed):
            failures.append(f"{where}: a set-up line installs what {script} does not: {packages}")
        added = set(architectures.split())
        foreign = {package.split(":", 1)[1] for package in packages.split() if ":" in package}
        if added != foreign:
            failures.append(f"{where}: a set-up line adds the architectures {sorted(added)}, "
                            f"but its packages are for {sorted(foreign)}")
    if len(tested) != 1 or not re.search(r"^" + re.escape(tested[0]) + r"$", readme, re.M):
        failures.append(f"{where}: the test command is not the one {script} runs: {tested}")
    return failures


def check_readme_order(readme, source_dir, where):
    """The README's commands as a newcomer pastes them, in a copy of the
    tree: the one that builds and runs a program, then the configure step
    of each workflow of the test command, which must find tests to run."""
    builds = shown_commands.shown(readme, "cmake --preset release")
    tests = TEST_COMMAND.findall(readme)
    if len(builds) != 1 or len(tests) != 1:
        return [f"{where}: not one command that builds and runs a program ({len(builds)}) and one test command "
                f"({len(tests)})"]
    failures = []
    host = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
    with tempfile.TemporaryDirectory() as scratch:
        tree = os.path.join(scratch, "stripsum")
        os.mkdir(tree)
        tarball = os.path.join(scratch, "source.tar.gz")
        subprocess.run([os.path.join(source_dir, "packaging", "source-tarball.sh"), source_dir, "copy", tarball],
                       check=True)
        subprocess.run(["tar", "--warning=no-timestamp", "-xzf", tarball, "-C", tree, "--strip-components=1"], check=True)
        # A newcomer's copy is a clone: a checkout of one commit.
        for command in (["init", "-q"], ["add", "-A"], ["-c", "user.name=newcomer", "-c", "user.email=newcomer@invalid",
                                                        "commit", "-q", "-m", "the tree"]):
            subprocess.run(["git", "-C", tree, *command], check=True)

        def step(*command, folder=tree):
            status, output, _ = run(list(command), folder, dict(os.environ), merged=True)
            if status != 0:
                failures.append(f"{where}: in README order, {' '.join(command)} failed:\n{output}")
            return status == 0, output

        def finds_tests(*command):
            ran, output = step(*command)
            if ran and not re.search(r"^Total Tests: [1-9]", output, re.M):
                failures.append(f"{where}: in README order, {' '.join(command)} finds no tests:\n{output}")

        ran, output = step("bash", "-c", builds[0])
        if ran and not output.endswith(f"{loop_area(7)}\n"):
            failures.append(f"{where}: the command that builds and runs stripsum does not end with its area:\n{output}")
        named = shlex.split(tests[0])[1:]
        presets = named or subprocess.run([os.path.join(tree, "tests", "workflows.sh"), "--list"], capture_output=True,
                                          text=True, check=True).stdout.split()
        for preset in presets:
            if step("cmake", "--preset", preset)[0]:
                finds_tests("ctest", "--preset", preset, "-N")
                # A workflow that builds this machine's target with its own preset configures it with its tests.
                targets = step("cmake", "--build", f"build/{preset}", "--target", "help")[1]
                if re.search(rf"^release-{host}-configure:", targets, re.M):
                    if step("cmake", "--build", f"build/{preset}", "--target", f"release-{host}-configure")[0]:
                        finds_tests("ctest", "--test-dir", "build/release", "-N")
    return failures


def emulated_bindir(bindir, emulator, folder):
    """A folder of scripts that run each program of `bindir` through `emulator`,
    by the name the documents use (without Windows' .exe or WebAssembly's .wasm)."""
    for name in sorted(os.listdir(bindir)):
        program = os.path.join(bindir, name)
        if os.path.isfile(program) and (os.access(program, os.X_OK) or name.endswith((".exe", ".wasm"))):
            wrapper = os.path.join(folder, name.removesuffix(".exe").removesuffix(".wasm"))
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
    status, _, _ = run([wrapper], folder, os.environ)
    # bash reports a death by a signal as 128 + its number.
    if status in (-number, 128 + number):
        return []
    return [f"{probe} did not die of SIG{signal_name} (status {status}): "
            f"the examples do not run on the least CPU"]


def main(arguments):
    global START_IN, MANUAL_TEMPLATE, SOURCE_DIR
    ci_script = None
    readme_order = None
    extra_environment = {}
    emulator = ""
    windows = False
    wasi = False
    probe = None
    while arguments[:1] and arguments[0].startswith("--") and arguments[0] != "--":
        if arguments[0] == "--ci-script":
            ci_script, arguments = arguments[1], arguments[2:]
        elif arguments[0].startswith("--readme-order="):
            readme_order, arguments = arguments[0].split("=", 1)[1], arguments[1:]
        elif arguments[0].startswith("--env="):
            name, value = arguments[0].split("=", 2)[1:]
            extra_environment[name], arguments = value, arguments[1:]
        elif arguments[0].startswith("--emulator="):
            emulator, arguments = arguments[0].split("=", 1)[1].strip(), arguments[1:]
        elif arguments[0].startswith("--newer-cpu-probe="):
            probe, arguments = arguments[0].split("=", 1)[1].rsplit(":", 1), arguments[1:]
        elif arguments[0] == "--windows":
            windows, arguments = True, arguments[1:]
        elif arguments[0] == "--wasi":
            wasi, arguments = True, arguments[1:]
        elif arguments[0].startswith("--manual-template="):
            MANUAL_TEMPLATE, arguments = arguments[0].split("=", 1)[1], arguments[1:]
        elif arguments[0].startswith("--in="):
            START_IN, arguments = os.path.abspath(arguments[0].split("=", 1)[1]), arguments[1:]
        else:
            sys.exit(__doc__)
    if "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    bindirs = [os.path.abspath(folder) for folder in arguments[:split]]
    documents = arguments[split + 1:]
    # The tree the documents are in: the README's folder, or the one above docs/.
    for document in documents:
        folder = os.path.dirname(os.path.abspath(document))
        if os.path.basename(document) == "README.md":
            SOURCE_DIR = folder
        elif os.path.basename(folder) == "docs" and SOURCE_DIR is None:
            SOURCE_DIR = os.path.dirname(folder)
    # Wine's cmd, finding the programs on the PATH Wine gives it.
    cmd = shlex.split(emulator) + ["cmd"] if windows else None
    windows_path = ";".join("Z:" + bindir.replace("/", "\\") for bindir in bindirs)
    with tempfile.TemporaryDirectory() as wrappers:
        failures = []
        if emulator:
            bindirs = [emulated_bindir(bindir, emulator, wrappers) for bindir in bindirs]
            if probe:
                failures = check_newer_cpu_probe(*probe, emulator, wrappers)
        return check_documents(documents, bindirs, ci_script, readme_order, cmd, windows_path, failures,
                               own_words=windows or wasi, extra_environment=extra_environment)


# The manual's template, from which the manual checked is made (--manual-template).
MANUAL_TEMPLATE = None
# Where the documents are, so that each is named by its path in the tree.
SOURCE_DIR = None


def shown_path(document):
    if SOURCE_DIR and os.path.abspath(document).startswith(SOURCE_DIR + os.sep):
        return os.path.relpath(document, SOURCE_DIR)
    return os.path.basename(document)


# The phrases in which a document names the right bound: each must name the
# one the programs' headers state.  Widths at the ends of the 32-bit range
# are never the bound.
BOUND_PHRASES = re.compile(
    r"\b(?:from 0 to|x = 0 and x =|away from|below|past|overhangs?|beyond|above|divides?|divide|dividing|"
    r"from 1 to|under|divisors? of|n =)\s+(\d+)\b(?!\s*(?:\^|\d|,\d|\.\d))|\bof\s+(\d+)\s+or\s+more\b"
    r"|\b(\d+)(?:³|\s*\^\s*3)\s*/\s*3\b|\b(\d+)\s*/\s*(?:\*d\*|d|\|d\|)(?!\w)")


def check_bound_in_prose(text, where):
    """Every phrase that names the right bound in prose names the programs' own."""
    failures = []
    bound = right_bound()
    prose = re.sub(r"^```.*?^```$", lambda block: "\n" * block.group(0).count("\n"), text, flags=re.S | re.M)
    for match in BOUND_PHRASES.finditer(prose):
        number = int(next(group for group in match.groups() if group))
        if number != bound and number < 2 ** 31 - 1:
            failures.append(f"{where}:{line_number(prose, match.start())}: {' '.join(match.group(0).split())!r} "
                            f"names {number} as the right bound, where the programs' is {bound}")
    return failures


def check_documents(documents, bindirs, ci_script, readme_order, cmd, windows_path, failures, own_words,
                    extra_environment):
    environment = {"PATH": os.pathsep.join(bindirs + ["/usr/bin", "/bin"]), "LC_ALL": "C", "HOME": "/nonexistent",
                   **extra_environment}
    examples = 0
    # The manual's messages first: the other documents' are checked against them.
    manual = next((document for document in documents if not document.endswith(".md")), None)
    patterns = manual_diagnostics(open(manual, encoding="utf-8").read()) if manual else {}
    if manual:
        failures += check_manual_diagnostics(patterns, environment, own_words,
                                             f"{os.path.basename(manual)}, DIAGNOSTICS")
    for document in documents:
        text = open(document, encoding="utf-8").read()
        name = os.path.basename(document)
        shown = shown_path(document)
        if document.endswith(".md"):
            blocks = console_blocks_of_markdown(text)
            failures += check_bound_in_prose(text, shown)
            rows = diagnostics_rows(text, own_words)
            failures += check_windows_messages(text, patterns, name)
            if ci_script and name == "README.md":
                failures += check_ci_script(text, ci_script, name)
                if readme_order:
                    failures += check_readme_order(text, readme_order, name)
        else:
            template = open(MANUAL_TEMPLATE, encoding="utf-8").read() if MANUAL_TEMPLATE else None
            blocks = console_blocks_of_manual(text, template)
            rows = []
            shown = shown_path(MANUAL_TEMPLATE) if MANUAL_TEMPLATE else shown
        if cmd is None:
            blocks = [block for block in blocks if block[0] == SHELL_PROMPT]
        # The README and the manual always have examples; none found means they are no longer seen.
        if not blocks and not rows and (name == "README.md" or not document.endswith(".md")):
            failures.append(f"{name}: no examples found")
        for number, (prompt, block, first) in enumerate(blocks, 1):
            def where(index, first=first, number=number):
                return f"{shown}:{first + index}: example {number}"
            if prompt == SHELL_PROMPT:
                failures += check_console_block(block, environment, where)
            else:
                failures += check_cmd_block(block, dict(environment, WINEPATH=windows_path), cmd, where)
        for message, command in rows:
            failures += check_diagnostic(message, command, environment, f"{name}, diagnostics table")
        examples += len(blocks) + len(rows)

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{examples} examples, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
