# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop of its own for the window tests: an X server (Xvfb), a window
manager (openbox), a D-Bus session with the accessibility bus, and the real
program in it, driven by real key and mouse events (xdotool, through the X
server's XTEST extension) and read back through the accessibility tree.

Offscreen window tests never see what a window manager does to the focus: a
window that is really active moves the cursor on when the focused field is
hidden, and that is where the table has failed before. Everything here goes
through the X server, as a person's keys and clicks do.

Desktop() starts the servers and stops them on exit; Desktop.start() starts
the program and gives a Program: keys, text, clicks, the wheel, the
clipboard, and the accessible widgets of its windows.

Each desktop holds the lock file of its display number
(/tmp/.hodgson-display-N.lock) from before it looks whether the number is
free until it ends, so that any number of suites, of one test run or of
several, started at once each get a display of their own.
"""

import fcntl
import os
import shutil
import signal
import subprocess
import tempfile
import time

# Debian's python3-pyatspi lives beside the system Python.
import sys

if "/usr/lib/python3/dist-packages" not in sys.path:
    sys.path.append("/usr/lib/python3/dist-packages")

SCREEN = "1280x1024x24"


class DesktopError(RuntimeError):
    pass


DISPLAYS = range(91, 200)


def _display_lock(number):
    """The open lock file of a display number, locked for this process alone,
    or None when another desktop holds it. Every desktop of the suites (and
    the monkey's) takes its number's lock before it looks whether the number
    is free and keeps it until it ends, so that two suites, even of separate
    test runs, never both find the same number free. The lock goes with the
    process, however it ends; the file stays for the next one."""
    path = f"/tmp/.hodgson-display-{number}.lock"
    try:
        descriptor = os.open(path, os.O_RDWR | os.O_CREAT, 0o666)
    except PermissionError:
        # Made by another user: reading is enough to lock it.
        descriptor = os.open(path, os.O_RDONLY)
    try:
        fcntl.flock(descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        os.close(descriptor)
        return None
    return descriptor


def _display_in_use(number):
    return os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}")


def _free_display(passed=()):
    """A display number no X server has and no other desktop holds, with its
    lock held: (number, lock). Numbers in `passed` are not tried again."""
    for number in DISPLAYS:
        if number in passed:
            continue
        lock = _display_lock(number)
        if lock is None:
            continue
        if _display_in_use(number):
            os.close(lock)
            continue
        return number, lock
    raise DesktopError("no free X display number")


def _wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise DesktopError(f"timed out waiting for {what}")


def _window_manager_running(env):
    """Whether a window manager has taken the screen: openbox, like any EWMH
    one, says which desktop is current on the root window, one of the last
    things it sets up (after naming itself there)."""
    found = subprocess.run(["xdotool", "get_desktop"], env=env, capture_output=True, text=True)
    return found.returncode == 0


class Desktop:
    def __init__(self):
        self._processes = []
        self.env = None
        self.workdir = None
        self.display = None
        self._display_lock = None

    def __enter__(self):
        self.workdir = tempfile.mkdtemp(prefix="hodgson-desktop-")
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            env.pop(name, None)
        env.update(XDG_RUNTIME_DIR=self.workdir, HOME=self.workdir,
                   NO_AT_BRIDGE="0", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", LANG="C.UTF-8")
        try:
            self._start_x_server(env)
            bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                 env=env, capture_output=True, text=True, check=True).stdout.split()
            env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
            self._bus_pid = int(bus[1])
            self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
            window_manager = self._spawn(["openbox", "--sm-disable"], env)

            def window_manager_ready():
                if window_manager.poll() is not None:
                    raise DesktopError("openbox did not start")
                return _window_manager_running(env)
            _wait_for(window_manager_ready, 60, "openbox to take the screen")
        except Exception:
            self.__exit__(None, None, None)
            raise
        self.env = env
        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        return self

    def _start_x_server(self, env):
        """Xvfb on a display number of this desktop's own (DISPLAY in `env`).
        An X server not of the suites' may still take the number between the
        look and the start: then Xvfb ends at once, and the next number is
        tried."""
        passed = []
        for _ in range(5):
            number, self._display_lock = _free_display(passed)
            display = f":{number}"
            env["DISPLAY"] = display
            server = self._spawn(["Xvfb", display, "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"], env)

            def server_ready():
                if server.poll() is not None:
                    return "ended"
                return os.path.exists(f"/tmp/.X11-unix/X{number}") and "ready"
            if _wait_for(server_ready, 60, "the X server") == "ready":
                self.display = display
                return
            self._processes.remove(server)
            os.close(self._display_lock)
            self._display_lock = None
            passed.append(number)
        raise DesktopError("Xvfb did not start on any free display number")

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if getattr(self, "_bus_pid", None):
            try:
                os.kill(self._bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
        # The number is free for another desktop once its server has gone.
        if self._display_lock is not None:
            os.close(self._display_lock)
            self._display_lock = None
        return False

    def _spawn(self, argv, env):
        process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self._processes.append(process)
        return process

    def start(self, program, *args, env=None, cwd=None):
        return Program(self, program, list(args), env or {}, cwd or self.workdir)

    def run(self, *argv, **kwargs):
        return subprocess.run(list(argv), env=self.env, capture_output=True, text=True, **kwargs)


class Program:
    """The program under test, with its standard error kept in a file."""

    def __init__(self, desktop, program, args, extra_env, cwd):
        self.desktop = desktop
        env = dict(desktop.env)
        env.update(extra_env)
        self.stderr_path = os.path.join(desktop.workdir, f"stderr-{time.monotonic_ns()}.txt")
        self._stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen([program] + args, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                                        stderr=self._stderr, start_new_session=True)
        self.window = _wait_for(self._main_window, 60, "the main window")
        self.activate(self.window)

        def active():
            if self.active_window() == self.window:
                return True
            self.activate(self.window)
            return False
        _wait_for(active, 30, "the main window to be active")

    def _main_window(self):
        if self.process.poll() is not None:
            raise DesktopError(f"the program ended before its window showed:\n{self.stderr()}")
        found = self.desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        ids = found.stdout.split()
        return ids[0] if ids else None

    # What happened to it.
    def alive(self):
        return self.process.poll() is None

    def stderr(self):
        if not self._stderr.closed:
            self._stderr.flush()
        with open(self.stderr_path, errors="replace") as text:
            return text.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._stderr.close()
        return self.process.returncode

    # Events, through the X server.
    def xdotool(self, *argv):
        result = self.desktop.run("xdotool", *argv)
        if result.returncode != 0:
            raise DesktopError(f"xdotool {' '.join(argv)}: {result.stderr.strip()}")
        return result.stdout

    def key(self, *keys, delay_ms=40):
        self.xdotool("key", "--delay", str(delay_ms), *keys)
        self.settle()

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)
        self.settle()

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", str(button))
        self.settle()

    def wheel(self, x, y, notches):
        button = "4" if notches < 0 else "5"
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "--repeat", str(abs(notches)), button)
        self.settle()

    def set_clipboard(self, text):
        # xclip forks and serves the clipboard until something else owns it.
        server = subprocess.Popen(["xclip", "-selection", "clipboard"], stdin=subprocess.PIPE, env=self.desktop.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        server.communicate(text.encode(), timeout=5)

    def activate(self, window):
        self.desktop.run("xdotool", "windowactivate", "--sync", window)

    def windows(self):
        found = self.desktop.run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        return found.stdout.split()

    def window_name(self, window):
        return self.desktop.run("xdotool", "getwindowname", window).stdout.strip()

    def window_geometry(self, window):
        out = self.desktop.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def active_window(self):
        return self.desktop.run("xdotool", "getactivewindow").stdout.strip()

    def screenshot(self, path):
        self.desktop.run("import", "-window", "root", path)

    def settle(self, seconds=0.15):
        time.sleep(seconds)

    def wait_for_window(self, name_part, timeout=20):
        def find():
            for window in self.windows():
                if name_part in self.window_name(window):
                    return window
            return None
        return _wait_for(find, timeout, f"a window named like {name_part!r}")
