"""The program on a private X display, as a user's desktop runs it: Xvfb, the openbox window
manager, a session bus with the accessibility bus, real key events through xdotool, and
what a screen reader reads over AT-SPI.

A test module imports this and calls `run(test)`: the test is skipped (status 77) when a
tool is missing, and everything started is ended afterwards."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "dbus-send")


class Failure(Exception):
    pass


def wait_for(condition, seconds, what):
    """Polls `condition` until it gives a true value, which it returns. `seconds` only stops
    a test that would otherwise wait for ever; it measures nothing."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


class Desktop:
    def __init__(self, work):
        self.work = work
        self.processes = []
        self.environment = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR"):
            self.environment.pop(name, None)
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        self.environment["XDG_RUNTIME_DIR"] = runtime

    def start_display(self, screen="1024x768x24"):
        read, write = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as numbers:
            display = numbers.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        self.environment["DISPLAY"] = ":" + display
        self.spawn(["openbox"])
        wait_for(lambda: "window id" in self.output(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                 30, "openbox")

    def start_accessibility_bus(self):
        """A desktop session starts the bus before any program; Qt connects to one that
        runs, it does not start it."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                       check=True, stdout=subprocess.DEVNULL, env=self.environment)
        self.environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def spawn(self, command, cwd=None, **options):
        """Starts `command`; what it writes to standard error goes to `errors(process)`."""
        log = open(os.path.join(self.work, "errors-%d.log" % len(self.processes)), "w+")
        process = subprocess.Popen(command, cwd=cwd, env=self.environment,
                                   stdout=subprocess.DEVNULL, stderr=log, **options)
        process.log = log
        self.processes.append(process)
        return process

    @staticmethod
    def errors(process):
        process.log.seek(0)
        return process.log.read()

    def output(self, command):
        done = subprocess.run(command, env=self.environment, capture_output=True, text=True)
        return done.stdout

    def windows(self, pid, name=None):
        """The visible windows of process `pid`, optionally those whose title matches."""
        command = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid)]
        command += ["--name", name] if name else ["--name", ""]
        return self.output(command).split()

    def main_window(self, process):
        found = wait_for(lambda: self.windows(process.pid, "^Orvanta - Direcci"), 60,
                         "the main window of process %d" % process.pid)
        return found[0]

    def active_window(self):
        return self.output(["xdotool", "getactivewindow"]).strip()

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True,
                       env=self.environment)
        time.sleep(0.3)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True,
                       env=self.environment)
        time.sleep(0.3)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            process.log.close()


def run(test):
    """Runs `test(desktop, arguments)` with the program's path and its demo directory
    maker as arguments."""
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("missing: " + " ".join(missing) + " (scripts/setup.sh installs them)")
        sys.exit(SKIP)
    work = tempfile.mkdtemp(prefix="orvanta-desktop-")
    desktop = Desktop(work)
    try:
        desktop.start_display()
        test(desktop, sys.argv[1:])
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
    finally:
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)
    print("passed")


def directory(work, demo, name):
    """A folder holding a directory file made by the demo maker."""
    folder = os.path.join(work, name)
    os.mkdir(folder)
    subprocess.run([demo, os.path.join(folder, "Agencias.mdb")], check=True,
                   stdout=subprocess.DEVNULL)
    return folder
